#pragma once

#include "Prelude.h"

namespace kits {

// The share of the remaining way that a spring of this strength covers in `seconds`.
float SpringStep(float strength, float seconds);
// Slows a velocity, which is a distance per sixtieth of a second, and gives the distance that it covers meanwhile.
Vec3 SpringDampen(Vec3& velocity, float strength, float seconds);

// Moves its object to a local position, ever more slowly and on real time, and then disables itself. The window of a
// panel on the object stays where it was when the move began.
class SpringMover : public Component {
    TYPE(SpringMover, Component);

public:
    // Adds or reuses the object's mover. A callback for an earlier move is dropped.
    static Ref<SpringMover> Begin(SceneObject& object, Vec3 target, float strength);

    Callback<> Finished;

    Vec3 Target() const { return m_Target; }

private:
    void OnActivated() override { NoteWindow(); }
    void OnFrame() override;
    void NoteWindow();
    void MoveTo(Vec3 position);

    Vec3 m_Target = kZero;
    float m_Strength = 10;
    Vec2 m_Window{0};  // the position plus the clip offset
};

}  // namespace kits
