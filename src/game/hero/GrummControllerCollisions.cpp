/*
 * Finds what the hero runs into and decides what it costs him. A capsule cast looks ahead, while
 * HandleColliderEnter sorts colliders by layer; solid ones first pass the tests for ramps, side
 * swipes and the tutorial. ObstacleHit then chooses by tag, boost and helmet between no effect, a
 * break and a crash. A crash stores the collider and m_SaveMeRespawn, which later decide how a
 * revive goes on.
 */
#include "debugconsole/Starwick.h"
#include "endless/EndlessTrackController.h"
#include "game/GameController.h"
#include "game/GameLayers.h"
#include "game/collision/ColliderMeta.h"
#include "game/collision/CollisionEventBroadcaster.h"
#include "game/hero/ColliderTags.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "metagame/missions/MissionManager.h"
#include "services/metrics/MetricsManager.h"
#include "track/builder/TrackMetrics.h"
#include "track/objects/TrackObjectCollision.h"
#include "ui/framework/ScreenFade.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

constexpr uint32_t kForwardLayers = GameLayersFlags::GrummCollision | GameLayersFlags::Track;
constexpr float kGlanceSpeedFactor = 1.4f;  // less the share of the lane change that is still to come

// There is no flying out of a tunnel.
bool IsInTunnel(const Ref<Collider>& collider)
{
    // The trailing space counts: "Tunnel 3" matches, "TunnelExit" does not.
    return collider->Name().starts_with("Tunnel ");
}

}  // namespace

void GrummController::UpdateCollisionObsticle()
{
    const auto inWorld = [this](const Ref<Transform>& end) {
        // Turns and shifts the end point with the hero but applies no scale.
        return m_GrummTransform->Position() + m_GrummTransform->Rotation() * end->LocalPosition();
    };
    // Ducking swaps only the far end of the capsule. The cast reaches at least m_CC_Distance and
    // grows with CurrentVelocityDelta, so a fast frame does not skip an obstacle.
    Physics::CapsuleCastAll(inWorld(m_CC_RootTransform),
                            inWorld(m_DuckingState ? m_CC_DuckTransform : m_CC_StandTransform), m_CC_Radius, kForward,
                            std::max(CurrentVelocityDelta(), Controls().m_CC_Distance), kForwardLayers, m_ForwardHits);
    ForgetWhatWasHitOncePast();
    CollisionsSystem(m_ForwardHits, LayerNumber(GameLayers::Track));
}

void GrummController::HandleColliderEnter(const Ref<Collider>& collider)
{
    // m_RevivedAt is the obstacle he was revived inside; without this test he could crash into it
    // again at once.
    if (!collider || m_State == eState::Stopped || m_State == eState::Damaged || collider == m_RevivedAt)
        return;

    switch (GameLayers(collider->GetObject().Layer())) {
    // Trigger obstacles go straight to ObstacleHit, so neither a ramp, a lane change nor a coin
    // jump spares him here.
    case GameLayers::ObstacleTrigger: ObstacleHit(collider->GetObject().Tag(), collider); break;
    case GameLayers::Obstacle: MeetSolid(collider); break;
    case GameLayers::Triggers: TriggeEffect(collider); break;
    case GameLayers::RespawnZones: TriggerRespawn(collider); break;
    default: break;
    }
}

void GrummController::HandleColliderExit(const Ref<Collider>& collider)
{
    if (collider)
        collider->SendMessage(kTriggerExit, collider, Receiver::Optional);
}

void GrummController::MeetSolid(const Ref<Collider>& collider)
{
    // On a ramp he is about to ride whatever it leads to.
    if (m_TrackCollision)
        return;

    const bool isSwerving = m_LaneChanging && !m_CancelLaneChange;
    // Positive when the collider lies on the side he is moving to. With direction 1 and the hero
    // at x = 1, a collider at x = 0 gives -1, so he glances off; one at x = 2 gives 1 and counts
    // as a full hit.
    const float ahead = (collider->GetTransform().Position().x - m_InterpolatedLanePosition.x) * m_LaneSwipeDirection.x;
    if (isSwerving && ahead <= 0) {
        GlanceOff();
    } else if (!isSwerving && !GameController::Instance()->tutorialComplete()) {
        // Only a hit outside a lane change restarts the step; swerving into an obstacle ahead goes
        // on to TriggeObstacle even in the tutorial.
        RestartTutorialStep();
        UI::Instance()->m_MainFade->Flash();
    } else {
        TriggeObstacle(collider);
    }
}

void GrummController::GlanceOff()
{
    PlayInstantThenCycle(m_IsChangingLanesLeft ? "GlanceL" : "GlanceR");
    DoAction(eAction::Glance);
    ShakeCamera(1);
    // With the whole change still to come the factor is 0.4, halfway it is 0.9, and with less than
    // 0.4 to come he gains speed.
    m_CurrentVelocity *= kGlanceSpeedFactor - m_LaneSwitchingProgress / SwitchLaneSpeed();
}

void GrummController::TriggeObstacle(const Ref<Collider>& collider)
{
    if (m_State != eState::Damaged && !m_CoinJumpState)
        ObstacleHit(collider->GetObject().Tag(), collider);
}

// The order of the tests is the rule: no-kill objects count even in a boost, and a boost comes
// before the helmet, so flying through obstacles does not use the helmet up.
void GrummController::ObstacleHit(std::string_view tag, const Ref<Collider>& collider)
{
    if (tag == ColliderTags::kNoKill) {
        if (ObstacleNoKill_Trigger(collider))
            Break(collider);
    } else if (IsBoosting()) {
        return;
    } else if (PickupManager::Instance()->Invincibility()) {
        HitWithHelmet(tag, collider);
    } else if (HitUnprotected(tag, collider)) {
        Crash(tag, collider);
    }
}

// Returns whether the object should break. A "Chicane " object scores for the mission but stays
// whole.
bool GrummController::ObstacleNoKill_Trigger(const Ref<Collider>& collider)
{
    MissionManager::Instance()->IncrementMissionScore(EObjectiveType::k_findHiddenRoutes, 1);
    return !collider->Name().starts_with("Chicane ");
}

void GrummController::HitWithHelmet(std::string_view tag, const Ref<Collider>& collider)
{
    const bool breaks = ColliderTags::IsBreakable(tag) || tag == ColliderTags::kExplode;
    // Other tags cost nothing, so the helmet stays on.
    if (!breaks && !ColliderTags::IsUnyielding(tag))
        return;

    PickupManager::Instance()->EndPickup(ePickups::Invincibility);
    m_InvincibilityHit = true;
    if (breaks) {
        // A semi-breakable object gets the smash message first and then the break message.
        if (tag == ColliderTags::kSemiBreakable)
            collider->SendMessage(kTriggerSmash, collider, Receiver::Optional);
        Break(collider);
        return;
    }

    ShakeCamera(1);
    if (tag == ColliderTags::kIndestructable)
        m_AudioGamOver_Obstacle.PlayClip();
    if (IsInTunnel(collider))
        m_CurrentVelocity = 0;
    else
        SetState(eState::Respawn);
}

// Returns true when the hit ends the run. Before that it sets m_SaveMeRespawn, which
// SaveMeResumeGame reads to choose between Respawn and running on.
bool GrummController::HitUnprotected(std::string_view tag, const Ref<Collider>& collider)
{
    if (ColliderTags::IsUnyielding(tag)) {
        m_SaveMeRespawn = !IsInTunnel(collider);
        return true;
    }
    if (ColliderTags::IsBreakable(tag)) {
        // The obstacle is broken, so a revived hero can run on from here.
        m_SaveMeRespawn = false;
        Break(collider);
        return true;
    }
    if (tag != ColliderTags::kExplode)
        return false;

    // The first explosive hit only makes him stumble and blink. Hits while he blinks cost nothing,
    // and one after the blinking but within the vulnerable time is a crash.
    const bool isBlinking = m_RecoveryTime > 0;
    const bool crashes = !isBlinking && IsVulnerable();
    if (crashes) {
        m_SaveMeRespawn = true;
    } else if (!isBlinking) {
        StartGrummRecovery();
        UI::Instance()->DisplayPanel("Crack", true);
    }
    Break(collider);
    return crashes;
}

void GrummController::Break(const Ref<Collider>& collider)
{
    collider->SendMessage(kTriggerBreak, collider, Receiver::Optional);
    PlayInstantThenCycle("Hit");
}

void GrummController::Crash(std::string_view tag, const Ref<Collider>& collider)
{
    // Both fields must be set before ReportDeath reads them; PlayCrashSound uses the second one
    // later.
    m_DamageCollider = collider;
    m_DamageCollisionMeta = collider->GetComponentInParents<ColliderMeta>();
    ReportDeath(tag);
    SetState(eState::Damaged);
}

void GrummController::RunOnThroughWhatWasHit()
{
    // A respawn needs no exemption. Otherwise the hit collider is ignored until he is past its far
    // end in z.
    m_RevivedAt = m_SaveMeRespawn ? nullptr : m_DamageCollider;
    if (m_RevivedAt)
        m_RevivedAtEnd = m_RevivedAt->WorldBounds().Max().z;
}

void GrummController::ForgetWhatWasHitOncePast()
{
    if (m_RevivedAt && m_GrummTransform->Position().z > m_RevivedAtEnd)
        m_RevivedAt = nullptr;
}

void GrummController::ReportDeath(std::string_view tag) const
{
    MetricsParameters report;
    if (const Ref<TrackObjectCollision> trackObject = m_DamageCollider->GetComponentInParents<TrackObjectCollision>()) {
        // A track object is reported by its metric name, even an empty one, which is also logged
        // as an error. Anything else is reported by tag.
        const std::string name = m_DamageCollisionMeta ? m_DamageCollisionMeta->metricDeathName : "";
        if (name.empty())
            Starwick::LogError(
                Format("Expected metricDeathName this to have been setup already for: {0}", trackObject->Name()));
        report["CollisionObject"] = name;
    } else {
        report["Collider"] = tag;
    }

    const Ref<GameController> game = GameController::Instance();
    report["Distance"] = ToText(m_Distance, "f0");
    report["DistanceUnscaled"] = ToText(m_DistanceUnscaled, "f0");
    report["TargetVelocity"] = ToText(game->endlessTrackController->GetGrummTargetVelocity(), "f0");
    report["DrivingVelocity"] = ToText(m_CurrentVelocity, "f1");
    report["SpeedLevelIncrease"] = ToText(MissionManager::Instance()->SpeedLevelIncrease());
    TrackMetrics::AddTrackData(report, GetGrummCollisionFront(), m_CurrentVelocity,
                               *game->ActiveTrackController->Builder());
    MetricsManager::LogEventWithParameters("Death", report);
}

}  // namespace grumm
