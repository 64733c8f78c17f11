/*
 * Steers a 2D body by rewriting its velocity. ResetVelocity fetches the body and draws the speed,
 * so it has to run before the physics step or a collision uses them. Each step then turns the
 * heading slightly and records the movement that a bounce reflects.
 */
#include "track/objects/scenery/Physics2dFloater.h"

#include "engine/math/Random.h"

namespace grumm {

DESCRIBE(Physics2dFloater)
{
    FIELD(m_ForwardSpeedMin);
    FIELD(m_ForwardSpeedMax);
    FIELD(m_TwistSpeed);
    METHOD(ResetVelocity);
    METHOD(OnCollisionEnter2D);
}

Vec2 Physics2dFloater::RotateVector2(float radians, Vec2 direction)
{
    return direction * std::cos(radians) + Vec2(-direction.y, direction.x) * std::sin(radians);
}

void Physics2dFloater::ResetVelocity()
{
    m_RigidBody = GetComponent<Body2D>();
    m_ForwardSpeed = m_Random.Range(m_ForwardSpeedMin, m_ForwardSpeedMax);
    m_RigidBody->SetVelocity(RotateVector2(m_Random.Range(-kPi, kPi), {m_ForwardSpeed, 0}));
    // A random phase keeps floaters from weaving in unison.
    m_TwistTimeOffset = m_Random.Range(-kPi, kPi);
}

void Physics2dFloater::OnPhysicsStep()
{
    const Vec2 position(GetTransform().Position());
    m_LastStep = position - std::exchange(m_LastPos, position);
    const float twist = m_TwistSpeed * Time::Delta() * float(std::sin(Time::Real() + m_TwistTimeOffset));
    // Normalising first restores the drawn speed, whatever a collision did to it.
    m_RigidBody->SetVelocity(Normalized(RotateVector2(twist * kDegToRad, m_RigidBody->Velocity())) * m_ForwardSpeed);
}

void Physics2dFloater::OnCollisionEnter2D(const Contact2D& contact)
{
    // A step heading (0.6, -0.8) onto a normal of (0, 1) leaves along (0.6, 0.8).
    m_RigidBody->SetVelocity(Normalized(glm::reflect(Normalized(m_LastStep), contact.normal)) * m_ForwardSpeed);
}

}  // namespace grumm
