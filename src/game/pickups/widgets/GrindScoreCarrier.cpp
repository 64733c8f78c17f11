/*
 * Throws a label with a random force, freezes it when m_physicsTime has run out, and plays its
 * closing tweens a second after SpotScore. Physics moves it first and the position tween later, so
 * ResetPhysics stops the tweens before it applies the force.
 */
#include "game/pickups/widgets/GrindScoreCarrier.h"

#include "engine/math/Random.h"
#include "engine/physics/Body2D.h"

namespace grumm {
namespace {

void Rewind(Tween& tween)
{
    // Resetting alone could leave the tween running, so it is also switched off.
    tween.ResetToBeginning();
    tween.SetEnabled(false);
}

}  // namespace

DESCRIBE(GrindScoreCarrier)
{
    FIELD(m_minVelocity);
    FIELD(m_maxVelocity);
    FIELD(m_physicsTime);
    FIELD(m_clone);
    FIELD(m_target);
    FIELD(m_score);
    METHOD(ResetPhysics);
    METHOD(SpotScore);
    METHOD(FinishAnimation);
}

void GrindScoreCarrier::OnCreated()
{
    m_Body = GetComponent<Body2D>();
    m_PositionTween = GetComponent<TweenPosition>();
    m_ScaleTween = GetComponent<TweenScale>();
    m_RotationTween = GetComponent<TweenRotation>();
    Rewind(*m_PositionTween);
    Rewind(*m_ScaleTween);
}

void GrindScoreCarrier::ResetPhysics()
{
    m_Body->SetKinematic(false);
    // Speed left from an earlier throw would otherwise add to the new one.
    m_Body->SetVelocity(Vec2(0));
    m_Body->SetAngularVelocity(0);
    m_Timer = m_physicsTime;
    for (const Ref<Tween>& tween : GetComponents<Tween>())
        Rewind(*tween);
    // The loop above stopped this one too; it alone runs during the throw.
    m_RotationTween->SetEnabled(true);
    // Set after the tweens are rewound, so that the start position is the one that stands.
    GetTransform().SetLocalPosition(m_clone->LocalPosition());
    ApplyForce();
    m_Ready = true;
}

void GrindScoreCarrier::ApplyForce()
{
    const Vec2 force{Random::Range(m_minVelocity.x, m_maxVelocity.x), Random::Range(m_minVelocity.y, m_maxVelocity.y)};
    if (force.x > 0)
        m_RotationTween->SetTo(m_RotationTween->To() * Vec3(1, 1, -1));
    m_Body->AddForce(force);
}

void GrindScoreCarrier::OnFrame()
{
    if (!m_Ready)
        return;
    m_Timer -= Time::Delta();
    // A kinematic body ignores forces and gravity. The timer stays below zero, so this holds until
    // the next ResetPhysics.
    if (m_Timer < 0)
        m_Body->SetKinematic(true);
}

void GrindScoreCarrier::SpotScore()
{
    m_Spotted = true;
    // The method is looked up by name, so renaming it means changing this string too.
    Invoke("FinishAnimation", 1);
}

void GrindScoreCarrier::FinishAnimation()
{
    // The flight starts from where the throw left the label; a fixed start would make it jump.
    m_PositionTween->SetStartToCurrentValue();
    m_PositionTween->PlayForward();
    m_ScaleTween->PlayForward();
    m_RotationTween->PlayReverse();
}

}  // namespace grumm
