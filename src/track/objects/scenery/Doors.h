#pragma once

#include "Prelude.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider.h"

namespace grumm {

// Opens once, when something enters its trigger, and is shut again whenever it is shown.
class TrackDoor : public Component {
    TYPE(TrackDoor, Component);

public:
    ENUM(State, Armed, Animating);

    void Trigger();

protected:
    virtual void PlaySound() const = 0;
    virtual float FrameTime() const = 0;
    // `time` is that of its curves.
    virtual void Pose(float time) const = 0;

    Ref<AudioClip> sfx;

private:
    void OnActivated() override;
    void OnFrame() override;
    void OnTriggerEnter(const Ref<Collider>& other);

    float speed = 1;
    float m_Time = 0;
    State m_State = State::Armed;
};

// Two wings that swing. It goes on opening while the game is paused.
class RotatingDoor : public TrackDoor {
    TYPE(RotatingDoor, TrackDoor);

    void PlaySound() const override;
    float FrameTime() const override { return Time::UnscaledDelta(); }
    void Pose(float time) const override;

    Ref<Transform> leftDoor;
    Ref<Transform> rightDoor;
    Curve animLeftDoor;
    Curve animRightDoor;
    float totalRotation = 5;  // degrees, where a curve is 1
};

// Two halves that part, up and down.
class SlidingDoor : public TrackDoor {
    TYPE(SlidingDoor, TrackDoor);

    void OnCreated() override;
    void PlaySound() const override;
    float FrameTime() const override { return Time::Delta(); }
    void Pose(float time) const override;

    Ref<Transform> top;
    Ref<Transform> bottom;
    Curve anim;
    float travel = 5;  // metres, where the curve is 1

    float m_TopClosedY = 0;
    float m_BottomClosedY = 0;
};

}  // namespace grumm
