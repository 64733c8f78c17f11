/*
 * Turns pickup callbacks into boosts, coin jumps and their particles. The two boost callbacks map
 * their flag to a boost state and pass it to SetBoostState, which clears jump and slam control,
 * notes the starting heights, pauses other pickups and begins or ends flight. A coin jump has no
 * boost state and works through its own flags. The order matters: the state is stored before the
 * pickups are paused by it, and the start boost writes its own speeds after the state change.
 */
#include "base/DelayedCalls.h"
#include "debugconsole/Starwick.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupBase.h"
#include "game/pickups/PickupManager.h"
#include "presentation/characters/TrolleyGame.h"

namespace grumm {

namespace {

constexpr float kSkyParticlesDelay = 1;
constexpr float kCoinJumpPickupHeight = 1;  // over the floor that the arc starts from

void Run(ParticleSystem& particles, bool on)
{
    if (on)
        particles.Play();
    else
        particles.Stop();
}

}  // namespace

void GrummController::SetBoostState(eBoostState state)
{
    m_BoostState = state;
    if (state == eBoostState::StartBoost) {
        // Values for a plain StartBoost. PickupCallback_BoostStart overwrites all three as soon as
        // this method returns.
        m_StartBoost_TargetVelocity = m_BoostStartVelocity;
        m_StartBoost_CurrentAcceleration = m_AccelerationBoost;
        m_StartBoost_CurrentDecceleration = m_DecelerationBoost;
    }

    ClearControlStates();
    m_SlammingState = false;
    // Drops a take-off still under way: SetSwipeJumping takes a velocity above m_GravityScale as a
    // jump in progress.
    m_JumpVelocity = m_GravityScale;
    m_Boost_JumpTimer = 0;
    m_Boost_StartHeight = m_GrummTransform->LocalPosition().y;
    m_Boost_StartCameraHeight = m_CameraHeight;
    ZuzezAzidovState(IsBoosting(), true);
    PausePickupsForBoost();
    if (IsBoosting())
        BeginFlight();
    else
        EndFlight();
}

void GrummController::BeginFlight()
{
    SetCameraState("FollowBoost", true);
    m_CoinJumpState = m_CameraDrag = false;
    // This prefix also steers the controls: while it is set, SetJumping starts a sky coin jump and
    // SetDucking refuses.
    SetAnimationPrefix(eAnimationPrefix::Zuzezazidov);
    PlayAnimation("Cycle");
}

void GrummController::EndFlight()
{
    if (MaySwitchLane())
        SetCameraState(m_CameraFollow, true);
    // Left set, this flag would make SetJumping refuse every later jump.
    m_SkyCoinJumpState = false;
    SetAnimationPrefix(GameAnimationPrefix());
    PlayAnimation("JumpDescending");
}

void GrummController::PausePickupsForBoost()
{
    const Ref<PickupManager> pickups = PickupManager::Instance();
    for (const ePickups kind : {ePickups::DoubleJump, ePickups::Invincibility})
        pickups->PausePickup(kind, IsBoosting());
    // These two are paused in StartBoost alone, so a RocketBoost leaves them running.
    for (const ePickups kind : {ePickups::Magnet, ePickups::CoinMultiplier})
        pickups->PausePickup(kind, m_BoostState == eBoostState::StartBoost);
}

void GrummController::PickupCallback_BoostStart(bool on)
{
    // A start boost that runs out during a rocket boost must not set None, which would end the
    // rocket flight.
    if (!on && m_BoostState == eBoostState::RocketBoost)
        return;

    SetBoostState(on ? eBoostState::StartBoost : eBoostState::None);
    // Must follow SetBoostState, which writes the same three fields.
    m_StartBoost_TargetVelocity = m_BoostStartPeakVelocity;
    m_StartBoost_CurrentAcceleration = m_BoostStartAcceleration;
    m_StartBoost_CurrentDecceleration = m_BoostStartDeceleration;
    InvokeQW(this, "StartSkyCoinsParticles", kSkyParticlesDelay, on);
    if (!on)
        Starwick::Log(Format("[StartBoost]  Ended at: {0} (Unscaled)", m_DistanceUnscaled));
}

void GrummController::PickupCallback_Zuzezazidov(bool on)
{
    SpeedParticles(false);
    InvokeQW(this, "StartSkyCoinsParticles", kSkyParticlesDelay, on);
    SetBoostState(on ? eBoostState::RocketBoost : eBoostState::None);
    m_SkyCoinJumpState = false;
}

void GrummController::PickupCallback_CoinJump(bool on)
{
    ClearControlStates();
    m_CoinJumpState = m_CameraDrag = on;
    m_JumpVelocity = m_GravityScale;
    if (!on) {
        // SetSlamming raises m_SlammingState before it calls here, so a slam passes false.
        if (!IsBoosting() && m_State == eState::Running)
            SetCameraState(m_CameraFollow, !m_SlammingState);
        return;
    }

    const auto handler = PickupManager::Instance()->GetActivePickupHandler(ePickups::CoinJump);
    const Ref<PickupBase> pickup = handler ? handler->ParentObject() : nullptr;
    // A pickup at height 5 gives an arc start of 4. With no active handler or parent object, his
    // own height serves.
    m_CoinJumpStartY = pickup ? pickup->GetTransform().Position().y - kCoinJumpPickupHeight : m_GrummPos.y;
    m_SlammingState = false;
    PlayAnimation("JumpAscending");
    SetCameraState("CoinJump", true);
}

void GrummController::StartSkyCoinsParticles(bool on)
{
    Run(*m_SkyCoinsEmitter, on);
}

void GrummController::SpeedParticles(bool on)
{
    Run(*m_SpeedEmitter, on);
}

void GrummController::ZuzezAzidovState(bool state, bool large)
{
    if (m_Trolley)
        m_Trolley->ZuzezAzidovState(state, large);
}

}  // namespace grumm
