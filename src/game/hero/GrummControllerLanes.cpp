/*
 * Moves the hero sideways between lanes. A swipe or a knocker's push waits in m_BufferedLaneSwitch
 * until ControlsLaneChange takes it up; from then on a timer runs down to zero, or back up to the
 * full duration once the change is cancelled. InterpolateLaneChange, called from Advance, turns
 * that progress into position and tilt and looks for obstacles beside him, which can turn him back
 * or damage him. Directions are -1 for left, 1 for right and 0 for none.
 */
#include "debugconsole/Starwick.h"
#include "engine/math/Random.h"
#include "game/GameLayers.h"
#include "game/hero/ColliderTags.h"
#include "game/hero/DizzyStars.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "metagame/missions/MissionManager.h"
#include "presentation/animation/AnimationManager.h"

namespace grumm {

namespace {

constexpr float kGlanceGap = 0.2f;  // a bump from further off than this is a glance, and a nearer one a bounce
constexpr std::string_view kInterruptibleAnimations[] = {"Cycle", "GlanceL", "GlanceR", "SwitchL", "SwitchR", "Duck"};

std::string_view SwitchAnimation(int direction)
{
    return direction < 0 ? "SwitchL" : "SwitchR";
}

// Which way a knocker of that name pushes a hero who is changing lane in `direction`; 0 for not at all.
int KnockDirection(std::string_view name, int direction)
{
    constexpr int kDrawRange = 33517;
    if (name.ends_with("Left"))
        return -1;
    if (name.ends_with("Right"))
        return 1;
    if (!name.ends_with("Random"))
        return 0;
    if (direction != 0)
        return -direction;
    return Random::Range(0, kDrawRange) % 2 == 1 ? -1 : 1;
}

}  // namespace

// A duration in seconds rather than a speed: the change timer is set from it and counted down by
// frame time.
float GrummController::SwitchLaneSpeed() const
{
    return m_GroundSwipe ? Controls().SwitchLaneSpeedGround(NormalisedSpeed())
                         : Controls().SwitchLaneSpeedAir(NormalisedSpeed());
}

float GrummController::LaneSwitchingProgressCurve() const
{
    return Controls().m_LaneChangePositionCurve.Evaluate(LaneSwitchingProgress());
}

void GrummController::ControlsLaneChange()
{
    if (m_LaneChanging) {
        ContinueLaneChange();
        return;
    }
    m_LaneSwitchingProgress = 0;
    m_CurrentLaneChangeDirection = 0;
    // Taking the swipe empties the buffer, so one aimed at a closed lane is dropped and not tried
    // again.
    if (const int direction = std::exchange(m_BufferedLaneSwitch, 0))
        StartLaneChange(direction);

    // A knocker's push may come to nothing: the lane is closed, or a crash or a flight has dropped it from the buffer.
    // With no change to complete, he would never steer again.
    if (!m_LaneChanging)
        m_KnockerActive = false;
}

void GrummController::StartLaneChange(int direction)
{
    // Set before the cast below, which looks along it.
    m_LaneSwipeDirection = kRight * float(direction);
    const std::optional<RaycastHit> beside = LaneChangeCollision(true);
    if (beside && beside->collider->GetObject().Tag() == ColliderTags::kLaneClosed)
        return;

    m_LaneChanging = true;
    m_CancelLaneChange = false;
    m_IsChangingLanesLeft = direction < 0;
    m_CurrentLaneChangeDirection = direction;
    m_NextLanePosition = m_CurrentLanePosition + m_LaneSwipeDirection * LaneWidth();
    AnimateLaneChange();
    DoAction(eAction::LaneChange);

    if (!m_DuckingState)
        SetSwipeJumping();
    m_GroundSwipe = m_OnGround;
    // SwitchLaneSpeed reads m_GroundSwipe, so that is set first. This frame already counts: 0.3 s
    // at 0.02 s a frame starts at 0.28.
    m_LaneSwitchingProgress = SwitchLaneSpeed() - Time::Delta();
    MissionManager::Instance()->IncrementMissionScore(EObjectiveType::k_laneChange, 1);
}

void GrummController::AnimateLaneChange()
{
    const bool isSeated = m_OnGround || m_AnimationPrefix == eAnimationPrefix::Zuzezazidov;
    if (!m_GrummAnimationManager || m_DuckingState || !isSeated)
        return;
    const auto isPlaying = [this](std::string_view name) { return IsAnimationOfTypePlaying(name); };
    // A playing animation outside the list, JumpDescending_Out aside, is left to finish, and the
    // change goes on without its own.
    if (m_GrummAnimationManager->IsPlayingAnyAnim() && std::ranges::none_of(kInterruptibleAnimations, isPlaying) &&
        !IsAnimationPlaying("JumpDescending_Out"))
        return;

    StopAnimation();
    const std::string_view name = SwitchAnimation(m_CurrentLaneChangeDirection);
    if (AnimationGrouping* group = m_GrummAnimationManager->FindAnimation(Prefixed(name)))
        group->SetAnimGroupSpeed(NormalisedSpeed() + 1);
    PlayInstantThenCycle(name);
}

// Each swipe against the movement flips the change. Moving right (1), a left swipe makes the
// direction -1 and sets the cancel flag; a right swipe then restores both. With 0.1 s left of a
// steady 0.3 s, turning back takes the 0.2 s already spent.
void GrummController::ContinueLaneChange()
{
    // Any other swipe stays buffered, and starts the next change.
    if (m_BufferedLaneSwitch != 0 && m_BufferedLaneSwitch == -m_CurrentLaneChangeDirection) {
        m_CurrentLaneChangeDirection = std::exchange(m_BufferedLaneSwitch, 0);
        m_CancelLaneChange = !m_CancelLaneChange;
    }

    if (m_CancelLaneChange) {
        m_LaneSwitchingProgress += Time::Delta();
        if (m_LaneSwitchingProgress >= SwitchLaneSpeed())
            CompleteLaneSwitch();
        return;
    }
    m_LaneSwitchingProgress -= Time::Delta();
    if (m_LaneSwitchingProgress <= 0) {
        // A cancelled change leaves the timed mission running, since he ends in the lane he
        // started from.
        MissionManager::Instance()->ResetTimedMission(EObjectiveType::k_runInSameLane);
        CompleteLaneSwitch();
    }
}

void GrummController::CompleteLaneSwitch()
{
    if (!m_LaneChanging)
        return;
    if (!m_CancelLaneChange)
        m_CurrentLanePosition = m_NextLanePosition;
    m_NextLanePosition = m_CurrentLanePosition;
    DoAction(eAction::LaneChangeComplete);
    ClearLaneChange();
}

void GrummController::ClearLaneChange()
{
    m_KnockerActive = false;
    m_LaneChanging = false;
    m_CurrentLaneChangeDirection = 0;
    m_LaneSwitchingProgress = 0;
    m_LanePositionOverride.reset();
    m_GrummLaneSwitchOrientation = kNoRotation;
}

void GrummController::InterpolateLaneChange()
{
    const ControlSettings& controls = Controls();
    const float progress = LaneSwitchingProgressCurve();
    Vec3 from = m_LanePositionOverride.value_or(m_CurrentLanePosition);
    // An override keeps the z of the moment it was taken, while he runs on.
    from.z = m_CurrentLanePosition.z;
    m_InterpolatedLanePosition = Lerp(from, m_NextLanePosition, progress);

    const bool isLow = m_GroundSwipe && m_JumpVelocity <= 0;
    const float yaw = controls.m_LaneChangeYRotationCurve.Evaluate(progress) *
                      (isLow ? controls.m_LaneChangeYRotationGroundMax : controls.m_LaneChangeYRotationAirMax);
    const float roll = controls.m_LaneChangeZRotationCurve.Evaluate(progress) *
                       (isLow ? controls.m_LaneChangeZRotationGroundMax : controls.m_LaneChangeZRotationAirMax);
    m_GrummLaneSwitchOrientation = FromEuler(Vec3(0, yaw, roll) * float(m_CurrentLaneChangeDirection));

    // Comes after the new position, because the cast starts from it. The cast reaches twice
    // m_LaneChangeSize, but he bumps only within one. On the way back he just keeps in touch, or
    // the same obstacle would bump him again.
    const std::optional<RaycastHit> beside = LaneChangeCollision(false);
    if (beside && m_CancelLaneChange)
        KeepInTouch(beside->collider);
    else if (beside && beside->distance < controls.m_LaneChangeSize)
        BumpInto(*beside);
}

std::optional<RaycastHit> GrummController::LaneChangeCollision(bool fullLane) const
{
    const ControlSettings& controls = Controls();
    const Vec3 origin = (fullLane ? m_CurrentLanePosition : m_InterpolatedLanePosition) +
                        m_GrummTransform->LocalPosition() + controls.m_LaneChangePosition;
    return Physics::SphereCast(origin, controls.m_LaneChangeRadius, m_LaneSwipeDirection,
                               fullLane ? controls.m_LaneChangeLength : 2 * controls.m_LaneChangeSize,
                               GameLayersFlags::Obstacle);
}

// Stops him m_LaneChangeSize short of the hit point. Moving right with a size of 0.5 and a hit at
// x 2, he stops at 1.5: from 1.2 the gap of 0.3 is a glance, from 1.4 the gap of 0.1 is a bounce.
// Multiplying by side mirrors this for the left.
void GrummController::BumpInto(const RaycastHit& hit)
{
    const float side = m_LaneSwipeDirection.x;
    const float stop = hit.point.x - side * Controls().m_LaneChangeSize;
    const bool isGlance = (stop - m_InterpolatedLanePosition.x) * side > kGlanceGap;
    m_InterpolatedLanePosition.x = stop;

    if (hit.collider->GetObject().Tag() != ColliderTags::kLaneChaser) {
        if (side < 0)
            TakeSideSwipe(isGlance ? "GlanceL" : "BounceL");
        else
            TakeSideSwipe(isGlance ? "GlanceR" : "BounceR");
    }

    ShakeCamera(1);
    hit.collider->SendMessage(kTriggerEnter, hit.collider, Receiver::Optional);
    m_GrummLaneSwitchOrientation = kNoRotation;
    // He gets here with the change uncancelled, so this sends him back. If TakeSideSwipe has
    // already ended the change, the next StartLaneChange resets the flag.
    m_CancelLaneChange = !m_CancelLaneChange;
    KeepInTouch(hit.collider);
}

// While he is not vulnerable, a swipe costs a glance and sets the vulnerable time. Once he is, it
// uses up invincibility, or damages him if he has none.
void GrummController::TakeSideSwipe(std::string_view animation)
{
    const Ref<PickupManager> pickups = PickupManager::Instance();
    if (!IsVulnerable()) {
        PlayInstantThenCycle(animation);
        DoAction(eAction::Glance);
        m_VulnerableTime = m_SideSwipeVulnerableTime;
        m_DizzyStars->StartDizzy();
    } else if (pickups->Invincibility()) {
        ResetGrummRecovery();
        pickups->EndPickup(ePickups::Invincibility);
    } else {
        // Marking the change cancelled first makes its completion keep him in the lane he left.
        m_CancelLaneChange = true;
        CompleteLaneSwitch();
        m_SaveMeRespawn = false;
        m_DamageCollider = nullptr;
        m_DamageCollisionMeta = nullptr;
        SetState(eState::Damaged);
    }
}

void GrummController::LaneKnockerTrigger(const Ref<Collider>& knocker)
{
    ClearControlStates();
    const int direction = KnockDirection(knocker->Name(), m_CurrentLaneChangeDirection);
    m_KnockerActive = true;
    // With no change under way the push waits like a swipe for ControlsLaneChange. A push in the
    // direction he is already moving starts nothing new.
    if (m_CurrentLaneChangeDirection == 0)
        m_BufferedLaneSwitch = direction;
    else if (m_CurrentLaneChangeDirection == -direction)
        ForceEarlyLaneSwitch(direction, knocker);
}

void GrummController::ForceEarlyLaneSwitch(int direction, const Ref<Collider>& knocker)
{
    if (Approximately(knocker->GetTransform().Position().x, m_CurrentLanePosition.x))
        return;

    Starwick::Log(Format("ForceEarlyLaneSwitch {0}", direction));
    // m_IsChangingLanesLeft holds the direction he set out in. Pushed that way again after turning
    // back, he takes the far lane as his current one, and the push is buffered for a further
    // change.
    if (m_IsChangingLanesLeft == (direction < 0)) {
        m_BufferedLaneSwitch = direction;
        m_CurrentLanePosition = m_NextLanePosition;
    } else {
        std::swap(m_CurrentLanePosition, m_NextLanePosition);
        // Time spent becomes time left, to match the swapped lanes: 0.1 s left of 0.3 s turns into
        // 0.2 s.
        m_LaneSwitchingProgress = SwitchLaneSpeed() - m_LaneSwitchingProgress;
    }
    m_LanePositionOverride = m_InterpolatedLanePosition;
    m_CurrentLaneChangeDirection = direction;

    if (m_OnGround) {
        StopAnimation();
        PlayAnimationInstant(SwitchAnimation(direction));
        SetSwipeJumping();
        PlayAnimationQueued("Cycle");
    }
    DoAction(eAction::LaneChange);
}

}  // namespace grumm
