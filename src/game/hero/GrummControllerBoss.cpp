/*
 * Takes the hero into and out of a boss fight, and switches Morwen's chase on and off. Entering
 * centres the camera lane and clears recovery; pickups are ended or paused separately, through
 * BossPickups.
 */
#include "game/boss/Morwen.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"

namespace grumm {

void GrummController::BeginBoss(float startVelocity, float targetVelocity)
{
    ResetGrummRecovery();
    SetState(eState::Boss);
    // Both speeds are set after SetState, so they hold whatever the state change did to them.
    SetTargetVelocity(targetVelocity);
    m_CurrentVelocity = startVelocity;
}

void GrummController::BeginBossState()
{
    SwipeInterpreter::Instance()->SetSwipeActive(true);
    SetAnimationPrefix(BossAnimationPrefix());
    PlayAnimationInstant("Cycle");
    ResetGrummRecovery();
    CenterCameraLane(0);
}

void GrummController::EndBossState()
{
    m_ControlState = eControlState::Normal;
    m_LaneSwitchingProgress = 0;
    CenterCameraLane(0);
}

void GrummController::BossPickups(bool pause)
{
    const Ref<PickupManager> pickups = PickupManager::Instance();
    // These three are ended outright and do not return when pause is false; the two below resume.
    if (pause)
        for (const ePickups kind : {ePickups::Invincibility, ePickups::CoinMultiplier, ePickups::ScoreMultiplier})
            pickups->EndPickup(kind);
    for (const ePickups kind : {ePickups::Magnet, ePickups::DoubleJump})
        pickups->PausePickup(kind, pause);
}

void GrummController::MorwenChase(bool active)
{
    // A repeated value skips this block. A chase stopped outside Running is reset, and the camera
    // is left alone.
    if (std::exchange(m_MorwenChaseActive, active) != active) {
        const bool isCutShort = !active && m_State != eState::Running;
        if (!isCutShort && !IsBoosting())
            SetCameraState(active ? "FollowChase" : m_CameraFollow, true);
        if (isCutShort)
            Morwen::Instance()->MorwenGameChaseReset();
        else
            Morwen::Instance()->MorwenGameChase(active);
    }
    Morwen::Instance()->TrackSideMorwenEnd();
}

}  // namespace grumm
