/*
 * Brings the runner back onto the track, either at once or by a flight. For the instant reset,
 * TriggerRespawn records the distances and a point, HasRespawnPoint judges whether they still
 * serve, and SetToRespawnPoint puts him there. For the flight, BeginRespawn fixes the end points
 * and durations, UpdateRespawnTakeOff lifts him, UpdateRespawnFlight carries him forward and
 * starts the landing, and EndRespawn settles him on the end point. Both phases count down
 * m_NextRespawnTime, so BeginRespawn has to run first.
 */
#include "endless/EndlessTrackController.h"
#include "game/GameController.h"
#include "game/follow/FollowManager.h"
#include "game/hero/GrummController.h"
#include "metagame/missions/MissionManager.h"
#include "track/builder/TrackBuilder.h"
#include "track/builder/TrackBuilderTools.h"
#include "track/effects/TrackParticleMgr.h"
#include "track/objects/triggers/TriggerObject.h"
#include "track/pieces/TrackBase.h"

namespace grumm {

namespace {
constexpr float kMaxRespawnDistanceUnscaled = 200;
constexpr float kLandingTime = 0.5f;
}  // namespace

void GrummController::TriggerRespawn(const Ref<Collider>& zone)
{
    m_RespawnDistanceUnscaled = m_DistanceUnscaled;
    m_RespawnDistanceScaled = m_Distance;
    // Without a zone the point is the origin, yet the distances are still those of this moment.
    m_RespawnPoint = zone ? zone->GetComponent<RespawnTriggerTrackView>()->GetRespawnPoint() : kZero;
}

void GrummController::ClearRespawnPoint()
{
    // HasRespawnPoint takes a negative distance to mean that no point is recorded.
    m_RespawnDistanceUnscaled = m_RespawnDistanceScaled = -1;
    m_RespawnPoint = Vec3(-1);
    m_TutorialStep.clear();
    m_TutorialStepAt = 0;
    m_TutorialStepAfter = std::numeric_limits<float>::lowest();
}

bool GrummController::HasRespawnPoint() const
{
    if (m_RespawnDistanceUnscaled < 0 || m_RespawnDistanceUnscaled - m_DistanceUnscaled > kMaxRespawnDistanceUnscaled)
        return false;

    const Ref<GameController> game = GameController::Instance();
    if (!game || !game->endlessTrackController)
        return false;
    const float liveTrackBehind =
        game->endlessTrackController->FindLengthFromGrummToStartOfActiveTracks(eDistanceType::RawDistance);
    return m_RespawnDistanceScaled >= m_DistanceUnscaled - liveTrackBehind;
}

void GrummController::ResetToSpawnPoint()
{
    // Records a fallback, so that the -1 of ClearRespawnPoint is not restored as his distance.
    if (!HasRespawnPoint())
        TriggerRespawn(nullptr);
    SetToRespawnPoint();
}

void GrummController::SetToRespawnPoint()
{
    GameController::Instance()->ResetLaneItemsNextFixedUpdate();
    TrackParticleMgr::Instance()->StopAllParticles();
    ClearControlStates();
    m_Distance = m_RespawnDistanceScaled;
    m_DistanceUnscaled = m_RespawnDistanceUnscaled;
    PlaceLanes(m_RespawnPoint);
    SetInitialPositionAndRotation(m_RespawnPoint, kNoRotation);
    FollowManager::Instance()->ResetMovement();
    StopAnimation();
    PlayAnimationInstant("Cycle");
}

Vec3 GrummController::GetNextRespawnPoint() const
{
    const TrackBuilder& builder = *GameController::Instance()->ActiveTrackController->Builder();
    // The search starts some way ahead of his front, so a zone nearer than that is passed over. If
    // none is found, he flies to the first exit of the builder's current piece.
    const Vec3 from = GetGrummCollisionFront() + kForward * m_RespawnMinimumDistance;
    if (const auto zone = TrackBuilderTools::FindNextRespawn(builder, from).As<RespawnTriggerTrackView>())
        return zone->GetRespawnPoint();
    return builder.Current()->TrackInstance()->outputConnections.at(0)->GetTransform().Position();
}

void GrummController::BeginRespawn()
{
    m_NextRespawnStartPosition = {m_InterpolatedLanePosition.x, m_GrummPos.y, m_InterpolatedLanePosition.z};
    m_NextRespawnEndPosition = GetNextRespawnPoint();
    m_NextRespawnTime = m_RespawnTakeOffTime;
    // The length of the flight that follows the take-off. With a take-off time of 1 second, a gap
    // of 160 and a least velocity of 16, it is 1 + 160 / 16 = 11 seconds.
    m_RespawnTransistionTime =
        m_RespawnTakeOffTime + (m_NextRespawnEndPosition.z - m_NextRespawnStartPosition.z) / m_MinVelocity;
    m_RespawnFlyingState = eFlyingState::TakeOff;

    SetAnimationPrefix(eAnimationPrefix::Zuzezazidov);
    PlayAnimation("Cycle");
    ZuzezAzidovState(true, false);
    SetCameraState(m_CameraFollow, true);
    MissionManager::Instance()->ResetTimedMission(EObjectiveType::k_runInSameLane);
}

void GrummController::UpdateRespawnTakeOff()
{
    m_NextRespawnTime -= Time::Delta();
    // The share of time left falls from 1 to 0, so the ends stand in reverse: a curve value of 1
    // gives his starting height, and 0 the height of the sky coins.
    m_GrummPos.y = Lerp(m_SkyCoins_Height, m_NextRespawnStartPosition.y,
                        m_RwspawnTakeOffCurve.Evaluate(m_NextRespawnTime / m_RespawnTakeOffTime));
    // A camera at 2 with the runner at 10 moves to 6, half the gap; a camera at 12 drops straight
    // to 10, so it does not stay above him.
    m_CameraHeight = std::min(m_GrummPos.y, (m_CameraHeight + m_GrummPos.y) / 2);

    if (m_NextRespawnTime < 0) {
        m_RespawnFlyingState = eFlyingState::Flying;
        // From here the start feeds m_InterpolatedLanePosition, which is at lane height; his own
        // height comes from a curve instead.
        m_NextRespawnStartPosition.y = 0;
        m_NextRespawnTime = m_RespawnTransistionTime;
    }
}

void GrummController::UpdateRespawnFlight()
{
    // Clamped, so that the last frame meets the test for exactly 0 below.
    m_NextRespawnTime = std::max(0.0f, m_NextRespawnTime - Time::Delta());
    const float left = m_NextRespawnTime / m_RespawnTransistionTime;
    const Vec3 position =
        Lerp(m_NextRespawnEndPosition, m_NextRespawnStartPosition, m_RwspawnDistanceCurve.Evaluate(left));
    // Measures this frame's step against the previous position, so it must come before that is
    // overwritten.
    AddDistance(position.z - m_InterpolatedLanePosition.z);
    UpdateDistanceScore();
    m_InterpolatedLanePosition = position;
    m_GrummPos.y = m_RwspawnHeightCurve.Evaluate(left) * m_SkyCoins_Height;

    // The change of state makes this happen once in a flight.
    if (m_RespawnFlyingState == eFlyingState::Flying && m_NextRespawnTime <= kLandingTime) {
        m_RespawnFlyingState = eFlyingState::Landing;
        ZuzezAzidovState(false, false);
    }
    if (m_NextRespawnTime == 0)
        SetState(eState::Running);
}

void GrummController::EndRespawn()
{
    m_RespawnFlyingState = eFlyingState::None;
    SetAnimationPrefix(GameAnimationPrefix());
    PlayThenCycle("ThumbsUp");
    ClearLaneChange();
    PlaceLanes(m_NextRespawnEndPosition);
    m_JumpVelocity = m_GravityScale;
    m_OnGround = true;
    m_SlammingState = false;
    DoAction(eAction::Land);
}

}  // namespace grumm
