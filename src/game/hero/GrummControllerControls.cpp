/*
 * Carries out jumps, ducks, slams and leaning, and plays the sound for each action. Jump and duck
 * requests are checked against the current state first, and a duck asked for in the air becomes a
 * slam. Ducking runs on a timer that UpdateDucking counts down, and the animation rises slightly
 * before the duck itself ends. Leaning goes through Tilt, which smooths the input and keeps small
 * tilts at zero.
 */
#include "game/collision/ColliderMeta.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "metagame/missions/MissionManager.h"

namespace grumm {

namespace {
constexpr float kDuckRiseTime = 0.05f;  // he begins to sit up this long before a duck ends
}

void GrummController::UpdateControllerInput()
{
    Super::UpdateControllerInput();
    // Lane changes are still driven while he is Damaged.
    if (m_State == eState::Damaged)
        ControlsLaneChange();
}

bool GrummController::SetJumping()
{
    if (!MaySwitchLane() || m_SlammingState || m_CoinJumpState || m_SkyCoinJumpState)
        return false;

    // In flight there is no ground to test, so this comes before the ground check.
    if (m_AnimationPrefix == eAnimationPrefix::Zuzezazidov) {
        m_SkyCoinJumpState = true;
        m_SkyCoinJumpTimer = 0;
        DoAction(eAction::Jumnp);
        return true;
    }
    // The grace timer allows a jump shortly after he leaves the ground; it is zeroed below so that
    // it cannot give a second one in the air.
    if (!m_OnGround && m_JumpGraceTimer <= 0)
        return false;

    PlayAnimationInstant("JumpAscending");
    m_Decending = false;
    // Cleared directly, because DuckingState(false) could play "Cycle" over the jump.
    m_DuckingState = false;
    m_JumpGraceTimer = 0;

    const bool isHigh = PickupManager::Instance()->DoubleJump();
    m_JumpVelocity = isHigh ? m_DoubleJumpForce : m_JumpForce;
    if (isHigh)
        m_DoubleJumpTimer = m_DoubleJumpHangTime;
    DoAction(isHigh ? eAction::DoubleJump : eAction::Jumnp);
    MissionManager::Instance()->IncrementMissionScore(isHigh ? EObjectiveType::k_highJump : EObjectiveType::k_jump, 1);
    return true;
}

bool GrummController::SetSwipeJumping()
{
    if (!MaySwitchLane() || m_SlammingState || !m_OnGround)
        return false;

    // Just after a take-off from a roof or a ramp he still counts as on the ground; the hop must not eat that jump.
    if (m_JumpVelocity <= m_GravityScale)
        m_JumpVelocity = Controls().m_SwipeJumpForce;
    // The exchange tells whether he was ducking, so "Cycle" restarts only then.
    if (std::exchange(m_DuckingState, false))
        PlayAnimationInstant("Cycle");
    return true;
}

bool GrummController::ControlsDuck()
{
    // A duck that cannot be done now is dropped, not kept for later.
    SetDucking();
    return true;
}

bool GrummController::SetDucking()
{
    if (!MaySwitchLane() || m_AnimationPrefix == eAnimationPrefix::Zuzezazidov)
        return false;

    if (m_OnGround)
        DuckingState(true);
    else
        SetSlamming();
    return true;
}

void GrummController::DuckingState(bool ducking)
{
    // Asking for the current state does nothing, so a second duck request does not restart the
    // timer.
    if (std::exchange(m_DuckingState, ducking) == ducking)
        return;

    if (!ducking) {
        // If m_DuckingEnd is set, UpdateDucking has already started "Cycle".
        if (!m_DuckingEnd)
            PlayAnimation("Cycle");
        return;
    }
    m_DuckingEnd = false;
    m_DuckingTimer = m_DuckingTime;
    MissionManager::Instance()->IncrementMissionScore(EObjectiveType::k_roll, 1);
    PlayAnimationInstant("Duck", !m_SlammingState);
    DoAction(eAction::Duck);
}

void GrummController::UpdateDucking()
{
    m_DuckingTimer -= Time::Delta();
    // With a ducking time of 0.6 he begins to rise after 0.55 seconds. The exchange makes that
    // happen once per duck.
    if (m_DuckingTimer <= kDuckRiseTime && !std::exchange(m_DuckingEnd, true))
        PlayAnimation("Cycle");
    if (m_DuckingTimer <= 0)
        DuckingState(false);
}

void GrummController::DuckingLeway()
{
    // Lengthens a duck that is nearly over. With a leeway of 0.1 and an addition of 0.2, a timer
    // at 0.08 becomes 0.28 and one at 0.3 is unchanged.
    if (m_DuckingTimer <= m_DuckingTimeLeway)
        m_DuckingTimer += m_DuckingTimeLewayAddition;
}

void GrummController::SetSlamming()
{
    m_SkyCoinJumpState = false;
    // Must be set before the coin jump is ended, because that callback reads it when it restores
    // the camera.
    m_SlammingState = true;
    if (m_CoinJumpState)
        PickupCallback_CoinJump(false);
    m_CameraDrag = false;
    m_JumpVelocity = m_GravityScale;
    PlayAnimation("Slam");
}

float GrummController::Tilt(float currentTilt, float tiltFactor)
{
    const float size = std::abs(tiltFactor);
    float desired = 0;
    // The limit depends on whether he already leans: m_TiltThreshold applies then,
    // m_TiltHysteresis when he is upright.
    if (size > (m_DesiredTilt != 0 ? m_TiltThreshold : m_TiltHysteresis)) {
        // Rescales the input to start from the threshold: with a threshold of 0.2, an input of 0.6
        // gives 0.5 and a full 1 gives 1.
        const float beyond = (size - m_TiltThreshold) / (1 - m_TiltThreshold);
        desired = Clamp(m_TiltFactor * m_TiltCurve.Evaluate(tiltFactor) * beyond, -m_TiltMax, m_TiltMax);
    }
    if (desired != 0)
        desired = m_TiltCurve.Evaluate(desired) * std::max(m_TiltThreshold, std::abs(desired));

    m_DesiredTilt = std::abs(desired) < m_TiltThreshold ? 0 : desired;
    // Closes part of the gap each frame: a frame of 0.02 seconds at speed 10 covers a fifth of it.
    return currentTilt + (m_DesiredTilt - currentTilt) * Time::Delta() * m_TiltSpeed;
}

void GrummController::LeanControl(float tilt)
{
    m_LeanProgress = Tilt(m_LeanProgress, tilt);
    m_LeanAngle.z = -Controls().m_LeanAngleMax * m_LeanProgress;

    // He tips over the wheels on the side that he leans to.
    if (const Vec3 pivot = m_TiltPivot->LocalPosition(); m_LeanProgress * pivot.x < 0) {
        // The offset takes the old pivot position before the pivot is mirrored. Then lean and
        // pivot share a sign, so there is no further swap until he leans the other way.
        m_TiltOffset->SetLocalPosition(pivot);
        m_TiltPivot->SetLocalPosition({-pivot.x, pivot.y, pivot.z});
    }
}

void GrummController::AudioActionCallback(eAction action)
{
    ControlSettings& sounds = Controls();
    switch (action) {
    case eAction::Jumnp: sounds.m_AudioJump.PlayClip(); break;
    case eAction::Land: sounds.m_AudioLand.PlayClip(); break;
    case eAction::DoubleJump: sounds.m_AudioDoubleJump.PlayClip(); break;
    case eAction::Duck: sounds.m_AudioDuck.PlayClip(); break;
    case eAction::Slam: sounds.m_AudioSlam.PlayClip(); break;
    case eAction::LaneChange: sounds.m_AudioLaneSwap.PlayClip(); break;
    case eAction::Glance: m_AudioLaneBounce.PlayClip(); break;
    case eAction::Death: PlayCrashSound(); break;
    case eAction::Revive: m_AudioRevive.PlayClip(); break;
    default: break;
    }
}

void GrummController::PlayCrashSound()
{
    // A collider without ColliderMeta counts as None and gets the Caught sound.
    switch (m_DamageCollisionMeta ? m_DamageCollisionMeta->cutsceneInfo.type : eCollisionCutsceneType::None) {
    case eCollisionCutsceneType::Wall: m_AudioGamOver_Obstacle.PlayClip(); break;
    case eCollisionCutsceneType::Train: m_AudioGamOver_Vehicle.PlayClip(); break;
    default: m_AudioGamOver_Caught.PlayClip(); break;
    }
}

}  // namespace grumm
