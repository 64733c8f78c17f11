// Morwen beside the endless track: her vortex at the roadside, and the chases she gives there.

#include "game/GameController.h"
#include "game/boss/Morwen.h"
#include "game/hero/GrummController.h"
#include "presentation/animation/AnimationManager.h"

namespace grumm {

namespace {

using eAttackState = Morwen::eAttackState;

}  // namespace

// Outside the endless state this does nothing. Otherwise she is placed but kept hidden in Wait,
// until UpdateTrackSide sees the hero come near.
void Morwen::TrackSideMorwenStart(Vec3 lPosition)
{
    if (!GameController::Instance() || GameController::Instance()->state() != GameController::State::Endless)
        return;
    m_AttackState = eAttackState::TrackSide;
    m_Morwen->SetPosition(lPosition);
    if (m_TrackSideVortexTransform)
        m_TrackSideVortexTransform->GetTransform().SetPosition(lPosition);
    if (m_MorwenSub) {
        m_MorwenSub->GetObject().SetActive(false);
        m_MorwenSub->SetLocalScale(Vec3(1.5f));
    }
    m_TrackSideState = eTrackSideState::Wait;
}

void Morwen::UpdateTrackSide()
{
    const Vec3 front = Hero().GetGrummCollisionFront();
    // A zero vector gives no direction to look in, so she keeps her rotation when the hero's front
    // is exactly where she stands.
    if (const Vec3 towards = front - m_Morwen->Position(); !Approximately(towards, kZero))
        m_Morwen->SetLocalRotation(LookRotation(towards));
    // With her at z 100 and m_Distance_Appear at 30, she appears once the hero's front passes z
    // 70. Leaving Wait below makes the entrance and its sounds play once for each start.
    if (m_TrackSideState != eTrackSideState::Wait || front.z <= m_Morwen->Position().z - m_Distance_Appear)
        return;
    if (m_MorwenSub)
        m_MorwenSub->GetObject().SetActive(true);
    Play("Broom_VortexEntrance");
    SetVisible(m_TrackSideVortexTransform, true);
    m_AudioVortex.PlayClip();
    m_AudioLaugh.PlayClipTimed(1);
    m_TrackSideState = eTrackSideState::Appear;
}

// Undoes the larger scale and the vortex of TrackSideMorwenStart. In any other attack state it
// changes nothing, so MorwenGameChase can call it without checking first.
void Morwen::TrackSideMorwenEnd()
{
    if (m_AttackState != eAttackState::TrackSide)
        return;
    m_AttackState = eAttackState::Idle;
    if (m_MorwenSub)
        m_MorwenSub->SetLocalScale(Vec3(1));
    ResetMorwen(false);
    if (m_MorwenAnimationManager)
        m_MorwenAnimationManager->Stop();
    SetVisible(m_TrackSideVortexTransform, false);
}

void Morwen::MorwenGameChase(bool lActive)
{
    if (!lActive) {
        m_DoChase = false;
        return;
    }
    // The roadside scene has to end before ChaseGame is set, because ending it writes Idle to the
    // same m_AttackState.
    TrackSideMorwenEnd();
    InitMorwen();
    m_AttackState = eAttackState::ChaseGame;
    m_FirstSpell = false;
    m_MorwenActive = false;
    m_DoChase = true;
}

void Morwen::MorwenGameChaseReset()
{
    m_DoChase = false;
    ResetMorwen(false);
    MorwenEnd();
    CancelChaseSpell();
    // Written last, so Complete is what remains whatever the calls above do to the state.
    m_AttackState = eAttackState::Complete;
}

}  // namespace grumm
