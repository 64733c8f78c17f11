#pragma once

#include "Prelude.h"
#include "engine/math/Random.h"
#include "engine/physics/Body2D.h"

namespace grumm {

// Makes the Body2D beside it drift at a steady speed, weave, and bounce off what it meets.
class Physics2dFloater : public Component {
    TYPE(Physics2dFloater, Component);

public:
    static Vec2 RotateVector2(float radians, Vec2 direction);
    // Draws a new speed and direction.
    void ResetVelocity();

private:
    void OnFirstFrame() override { ResetVelocity(); }
    void OnPhysicsStep() override;
    void OnCollisionEnter2D(const Contact2D& contact);

    float m_ForwardSpeedMin = 0.2f;
    float m_ForwardSpeedMax = 0.15f;
    float m_TwistSpeed = 40;  // degrees a second

    Ref<Body2D> m_RigidBody;
    float m_ForwardSpeed = 0;
    float m_TwistTimeOffset = 0;
    // Its own, so that scenery that drifts leaves the draws of the game's play as they were.
    RandomSource m_Random;
    Vec2 m_LastStep{0};
    Vec2 m_LastPos{0};
};

}  // namespace grumm
