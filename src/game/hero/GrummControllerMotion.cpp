/*
 * Works out the hero's height, pitch and camera height for the frame. UpdateMotion keeps a fixed
 * order: a flight, the coin-jump arc or a jump proposes a height, a cast for the floor decides
 * whether he stands or stays in the air, and pitch and camera follow from that result. A jump is a
 * push, m_JumpVelocity, that wears off; m_GravityScale is its resting level, above which he counts
 * as rising. The samplers at the end predict the path of a jump without moving him.
 */
#include "engine/render/effects/ParticleSystem.h"
#include "game/GameLayers.h"
#include "game/hero/ColliderTags.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "metagame/missions/MissionManager.h"
#include "presentation/animation/AnimationManager.h"

namespace grumm {

namespace {

constexpr float kBaseHeight = 0.001f;  // this low, he stands on the lane itself
constexpr float kMinStepUp = 1.1f;
constexpr float kPitchBlendRate = 4;
constexpr float kCameraSettleRate = 10;
constexpr float kCoinJumpJoin = 0.1f;  // the share of the arc over which he is drawn onto it
constexpr float kSlamShake = 0.25f;

auto CoinJumpHandler()
{
    return PickupManager::Instance()->GetActivePickupHandler(ePickups::CoinJump);
}

}  // namespace

void GrummController::UpdateMotion()
{
    if (m_State == eState::Respawn) {
        if (m_RespawnFlyingState == eFlyingState::TakeOff)
            UpdateRespawnTakeOff();
        else
            UpdateRespawnFlight();
        LeanControl(0);
    } else if (m_State != eState::Stopped) {
        if (m_DuckingState)
            UpdateDucking();
        UpdateHeight();
        UpdateFooting();
        UpdatePitch();
    }

    if (m_AnimationPrefix == eAnimationPrefix::OnFoot)
        m_BobShadow->SetActive(m_OnGround);
    UpdateCameraHeight();
    UpdatePositions();
}

// Starts from the height he has and lets one mode of movement change it. When the root stands at 5
// and the lane drops to 2, he gains 3 locally and so stays at 5.
void GrummController::UpdateHeight()
{
    m_GrummPos = m_GrummTransform->LocalPosition();
    if (IsBoosting())
        Fly();
    else if (m_CoinJumpState)
        FollowCoinJumpArc();
    else
        JumpAndFall();

    // Where the lane itself leaps up or down, he keeps his height in the world.
    if (const Vec3 leap = m_GrummTransformRoot->Position() - m_InterpolatedLanePosition; Magnitude(leap) > 1)
        m_GrummPos.y += leap.y;
    if (m_GrummPos.y <= kBaseHeight)
        m_GrummPos.y = 0;
}

void GrummController::Fly()
{
    if (m_Boost_JumpTimer < m_BoostIntroTime) {
        m_Boost_JumpTimer = std::min(m_Boost_JumpTimer + Time::Delta(), m_BoostIntroTime);
        // The curve may overshoot, as the blend is unclamped: from 0 to 10, a curve value of 1.1
        // gives 11.
        m_GrummPos.y = LerpUnclamped(m_Boost_StartHeight, m_SkyCoins_Height,
                                     m_SkyCoins_Curve.Evaluate(m_Boost_JumpTimer / m_BoostIntroTime));
    } else if (m_SkyCoinJumpState) {
        const float hop = m_SkyCoinsJumpArc.Evaluate(m_SkyCoinJumpTimer * SkyCoinJumpTimeScale());
        m_GrummPos.y = m_SkyCoins_Height + hop * m_SkyCoinsJumpHeight;
        m_SkyCoinJumpTimer += Time::Delta();
        m_SkyCoinJumpState = m_SkyCoinJumpTimer < m_SkyCoinsJumpDuration;
    }
}

void GrummController::FollowCoinJumpArc()
{
    const auto handler = CoinJumpHandler();
    const float progress = handler ? 1 - handler->TimeLeft() / handler->Duration() : 1;
    const float onArc = m_CoinJumpStartY + m_CoinJumpArc.Evaluate(progress) * m_CoinJumpHeight;
    // At progress 0.05 the weight is 0.5, and from 0.1 on he follows the arc itself.
    m_GrummPos.y = Lerp(m_GrummPos.y, onArc, progress / kCoinJumpJoin);
}

void GrummController::JumpAndFall()
{
    const float delta = Time::Delta();
    m_GrummPos.y += VerticalSpeed() * delta;

    if (m_SlammingState) {
        m_DoubleJumpTimer = 0;
    } else if (m_DoubleJumpTimer > 0 && m_JumpVelocity <= m_GravityScale && PickupManager::Instance()->DoubleJump()) {
        // The timer runs only once the push has fallen to its resting level, and holds it there
        // until the time is used up.
        m_DoubleJumpTimer -= delta;
        m_JumpVelocity = m_GravityScale;
    } else {
        m_JumpVelocity = std::max(0.0f, m_JumpVelocity - m_GravityScale * m_Drag * delta);
    }
}

void GrummController::UpdateFooting()
{
    if (const RaycastHit* floor = CastForFloor(); floor || m_GrummPos.y <= kBaseHeight)
        StandOnFloor(floor);
    else
        StayInAir();

    if (m_TunnelView)
        m_GrummPos.y = std::min(m_GrummPos.y, m_TunnleHeight + m_FloorOffset);
}

// Returns a pointer into m_RaycastHitList, so it holds only until the next cast refills the list.
// Null means no floor to stand on.
const RaycastHit* GrummController::CastForFloor()
{
    // The cast comes down to his feet from above, so it also finds a floor that he has run or fallen into.
    const float radius = Controls().m_WalkableSphereRadius;
    const float fallen = std::abs(m_OldCollisionTransform.y - m_GrummCollisionTransform->Position().y);
    // Allows for the frame's travel, at least 1.1, and for the height change since the stored
    // position. Travel 0.5, radius 0.3 and a fall of 0.2 give 1.1 + 0.6 + 0.2 = 1.9.
    const float reach = std::max(CurrentVelocityDelta(), kMinStepUp) + 2 * radius + fallen;
    const Vec3 start = m_InterpolatedLanePosition + kUp * (m_GrummPos.y + reach);
    const Vec3 half = kForward * Controls().m_WalkableLenght / 2.0f;
    Physics::CapsuleCastAll(start - half, start + half, radius, kDown, reach, GameLayersFlags::Rideable,
                            m_RaycastHitList);

    const auto nearest = std::ranges::find_if(m_RaycastHitList, [](const RaycastHit& hit) {
        return hit.distance > 0 && ColliderTags::CanBeStoodOn(hit.collider->GetObject().Tag());
    });
    return nearest != m_RaycastHitList.end() ? &*nearest : nullptr;
}

void GrummController::StandOnFloor(const RaycastHit* floor)
{
    m_FloorOffset = floor ? floor->point.y - m_InterpolatedLanePosition.y : 0;
    // Of the guises, only the trolley tilts with the floor. DeltaAngle reads 350 degrees as -10,
    // so it does not swing the long way round.
    if (!floor)
        PitchTowards(0);
    else if (m_AnimationPrefix == eAnimationPrefix::Trolley)
        PitchTowards(DeltaAngle(0, floor->collider->GetTransform().LocalEulerAngles().x));
    if (floor && floor->collider->GetObject().Layer() != LayerNumber(GameLayers::Track))
        KeepInTouch(floor->collider);

    const bool isRising = m_JumpVelocity > m_GravityScale;
    // A ramp that keeps up with a jump does not use it up.
    if (isRising && floor && m_OnGround && m_FloorOffset > m_GrummPos.y)
        m_JumpVelocity += m_GravityScale * m_Drag * Time::Delta();

    // The cast reaches a little below his feet, and he would hover there unless he were set down.
    const bool isCarried = isRising || IsBoosting() || m_CoinJumpState;
    // With a floor at 1 and his feet at 1.2, running sets him down at 1, while a rising jump keeps
    // him at 1.2.
    m_GrummPos.y = std::max(m_FloorOffset, isCarried ? m_GrummPos.y : 0);

    // Tested before m_OnGround is set below, or the landing would never be seen.
    if (!isRising && !m_OnGround)
        Land();
    m_JumpVelocity = std::max(m_JumpVelocity, m_GravityScale);
    m_OnGround = true;
}

void GrummController::Land()
{
    if (!m_SlammingState) {
        if (IsAnimationOfTypePlaying("JumpDescending") || IsAnimationOfTypePlaying("JumpAscending"))
            PlayAnimation("Cycle");
        DoAction(eAction::Land);
        return;
    }

    DuckingState(true);
    m_SlammingState = false;
    m_SlamEffect->Play();
    ShakeCamera(kSlamShake);
    DoAction(eAction::Slam);
    MissionManager::Instance()->IncrementMissionScore(EObjectiveType::k_slam, 1);
}

void GrummController::StayInAir()
{
    PitchTowards(0);
    const bool isReeling = m_GrummAnimationManager && m_GrummAnimationManager->CurrentAnimation().ends_with("Hit");
    if (m_YPos > m_GrummPos.y && !isReeling && !m_SlammingState) {
        // Still true from the last frame when he has just run off an edge, so the fall starts from
        // the resting push.
        if (m_OnGround)
            m_JumpVelocity = m_GravityScale;
        if (!m_Decending && !IsBoosting() && !IsAnimationOfTypePlaying("JumpDescending"))
            PlayAnimation("JumpDescending");
        m_Decending = true;
    }

    // Running off an edge earns the grace time; leaving the ground with a rising push does not.
    // m_OnGround must still hold last frame's value here.
    if (m_OnGround && m_JumpVelocity <= m_GravityScale)
        m_JumpGraceTimer = m_JumpGraceTime;
    // Grows by forward travel, not by seconds.
    m_AirTime += CurrentVelocityDelta();
    m_OnGround = false;
}

void GrummController::PitchTowards(float degrees)
{
    // A repeated target must not restart the blend, or it would stay at its beginning.
    if (Approximately(degrees, m_GrummRotDestinationNew))
        return;
    m_GrummRotDestinationOld = std::exchange(m_GrummRotDestinationNew, degrees);
    m_GrummRotDestinationTime = 1;
}

// The timer falls from 1 to 0 at 4 a second, a quarter of a second in all. Going from 0 to 20
// degrees, a timer of 0.5 gives 10.
void GrummController::UpdatePitch()
{
    m_GrummRotDestinationTime = std::max(0.0f, m_GrummRotDestinationTime - kPitchBlendRate * Time::Delta());
    m_GrummRot = AngleAxis(Lerp(m_GrummRotDestinationNew, m_GrummRotDestinationOld, m_GrummRotDestinationTime), kRight);
}

void GrummController::UpdateCameraHeight()
{
    const float height = m_GrummPos.y;
    if (m_CameraDrag) {
        const auto handler = CoinJumpHandler();
        // While the drag lasts, the camera rests at the coin jump's start height, until the
        // handler's time is up.
        m_CameraDrag = handler && handler->TimeLeft() > 0;
        m_CameraHeight = m_CameraDrag ? m_CoinJumpStartY : height;
    } else if (IsBoosting() && m_Boost_JumpTimer < m_BoostIntroTime) {
        m_CameraHeight = Lerp(m_Boost_StartCameraHeight, height, m_SkyCoins_CameraCurve.Evaluate(m_Boost_JumpTimer));
    } else if (IsBoosting()) {
        m_CameraHeight = m_SkyCoins_Height;
    } else if (m_OnGround) {
        m_CameraHeight = Lerp(m_CameraHeight, height, kCameraSettleRate * Time::Delta());
    } else {
        m_CameraDrag = m_CoinJumpState && height > m_CameraHeight + m_CameraPushHeight;
        // Keeps the camera no higher than him and at most m_CameraPushHeight below. With a limit
        // of 2 and him at 5, a camera at 1 rises to 3.
        m_CameraHeight = Clamp(m_CameraHeight, height - m_CameraPushHeight, height);
    }
}

GrummController::JumpPath GrummController::CalculateApproxLocalJumpPositions(float timeStep, float forwardsVelocity,
                                                                             eJumpType jumpType,
                                                                             bool calcExactFloorIntersect) const
{
    JumpPath path;
    path.positions = jumpType == eJumpType::Standard
                         ? SampleStandardJump(timeStep, forwardsVelocity, calcExactFloorIntersect)
                         : SampleCoinJump(timeStep, forwardsVelocity);
    for (const Vec3& position : path.positions)
        path.maxY = std::max(path.maxY, position.y);
    return path;
}

std::vector<Vec3> GrummController::SampleStandardJump(float timeStep, float velocity, bool endOnFloor) const
{
    const float gravity = m_Gravity * m_Mass;
    std::vector<Vec3> positions;
    Vec3 position = kZero;
    // The push has to wear down below gravity for the loop to end, which takes a positive timeStep
    // and drag. The origin is stored on the first pass, so back() below has a point to return.
    for (float push = m_JumpForce; position.y >= 0; push -= gravity * m_Drag * timeStep) {
        positions.push_back(position);
        position += Vec3(0, push - gravity, velocity) * timeStep;
    }

    // last is the final point not under the floor and position the first one under it. From y 0.2,
    // z 9 to y -0.3, z 10 the crossing is 0.4 of the way, at z 9.4.
    if (const Vec3 last = positions.back(); endOnFloor)
        positions.emplace_back(0, 0, Lerp(last.z, position.z, InverseLerp(last.y, position.y, 0)));
    return positions;
}

std::vector<Vec3> GrummController::SampleCoinJump(float timeStep, float velocity) const
{
    const float duration = PickupManager::Instance()->GetUpgradedDuration(ePickups::CoinJump);
    // Rounding up keeps the spacing within timeStep: 2 s at 0.3 s gives 7 steps, so 8 points about
    // 0.29 s apart, with both ends of the arc included.
    const int steps = CeilToInt(duration / timeStep);
    std::vector<Vec3> positions;
    for (int step = 0; step <= steps; ++step) {
        const float progress = InverseLerp(0, float(steps), float(step));
        positions.emplace_back(0, m_CoinJumpArc.Evaluate(progress) * m_CoinJumpHeight, duration * progress * velocity);
    }
    return positions;
}

}  // namespace grumm
