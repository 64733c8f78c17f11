/*
 * Handles what a hit does for two kinds of track obstacle: dynamite that lights a fuse and then
 * explodes, and a mound that throws a panel over the screen. Both components subscribe to their
 * model's applied and removed events on creation, and listen to the collision's break event just
 * between those two. A hit leaves the dynamite hidden with its fuse spent, and the next
 * application puts that back, not the removal.
 */
#include "track/objects/obstacles/ModelEffects.h"

#include "engine/render/DebugLines.h"
#include "metagame/missions/MissionManager.h"
#include "profile/settings/SettingKeys.h"
#include "services/achievements/QWAchievementManager.h"
#include "track/effects/TrackParticleMgr.h"
#include "track/objects/Run.h"
#include "track/objects/TrackSystemHelper.h"
#include "ui/framework/UIBase.h"

namespace grumm {
namespace {

void PlayAt(std::string_view particles, const Transform& place)
{
    // With no particle manager the effect is skipped and the caller carries on.
    if (const Ref<TrackParticleMgr> effects = TrackParticleMgr::Instance())
        effects->PlayAtPoint(particles, place.Position(), place.Rotation());
}

}  // namespace

// m_IsFuseTriggered is not listed: it is play state that OnAppliedToTrack resets.
DESCRIBE(DynamiteExplosionEffect)
{
    FIELD(dynamiteMesh);
    FIELD(explosionTransform);
    FIELD(fuseTransform);
    FIELD(explosionParticles);
    FIELD(fuseParticles);
    FIELD(fuseTriggerTime);
}

void DynamiteExplosionEffect::OnCreated()
{
    const Ref<TrackObjectModel> model = GetComponent<TrackObjectModel>();
    model->OnAppliedToTrack.Subscribe(this, &DynamiteExplosionEffect::OnAppliedToTrack);
    model->OnRemovedFromTrack.Subscribe(this, &DynamiteExplosionEffect::OnRemovedFromTrack);
    DebugLines::Gizmos().Subscribe(this, &DynamiteExplosionEffect::DrawGizmos);
}

void DynamiteExplosionEffect::OnAppliedToTrack(TrackObjectModel& model)
{
    dynamiteMesh->SetActive(true);
    m_IsFuseTriggered = false;
    // Without a collision the fuse can still light, but nothing sets off the explosion.
    if (model.trackObjectCollision)
        model.trackObjectCollision->OnTriggerBreakEvent.Subscribe(this, &DynamiteExplosionEffect::OnGrummCollision);
}

// Has to mirror OnAppliedToTrack, or a collision that outlives this stay on the track would go on
// calling the component.
void DynamiteExplosionEffect::OnRemovedFromTrack(TrackObjectModel& model)
{
    if (model.trackObjectCollision)
        model.trackObjectCollision->OnTriggerBreakEvent.Unsubscribe(this, &DynamiteExplosionEffect::OnGrummCollision);
}

void DynamiteExplosionEffect::OnFrame()
{
    // Once the fuse is lit the hero is no longer looked up, and while there is no hero it stays
    // unlit.
    const std::optional<Run::Hero> hero = m_IsFuseTriggered ? std::nullopt : Run::FindHero();
    // Speed turns the lead time into a distance: with 0.5 seconds and speed 10 the fuse lights
    // when less than 5 units remain, at speed 20 when less than 10 do.
    if (hero && GetTransform().Position().z - hero->front.z < fuseTriggerTime * hero->speed) {
        m_IsFuseTriggered = true;
        PlayAt(fuseParticles, *fuseTransform);
    }
}

void DynamiteExplosionEffect::OnGrummCollision(TrackObjectCollision&, const Ref<Collider>&)
{
    PlayAt(explosionParticles, *explosionTransform);
    dynamiteMesh->SetActive(false);
}

void DynamiteExplosionEffect::RunValidation()
{
    // The first check that fails throws, so later problems stay unreported until that one is
    // mended.
    const auto expect = [this](bool holds, const std::string& message) {
        if (!holds)
            throw ValidationException(message, GetObject());
    };
    expect(bool(explosionTransform), "You haven't setup the dynamite explosion transform");
    expect(bool(fuseTransform), "You haven't setup the fuse particles transform");
    expect(!explosionParticles.empty(), "No track particles set to be used on dynamite");
    expect(!TrackParticleMgr::IsUnknownEffect(explosionParticles),
           "Unknown Track Particle name for explosionParticles: " + explosionParticles);
    expect(!TrackParticleMgr::IsUnknownEffect(fuseParticles),
           "Unknown Track Particle name for fuseParticles: " + fuseParticles);
}

void DynamiteExplosionEffect::DrawGizmos() const
{
    if (!TrackSystemHelper::DrawsGizmos(*this))
        return;
    TrackParticleMgr::DrawGizmoParticlePlaceholder(explosionTransform, true);
    TrackParticleMgr::DrawGizmoParticlePlaceholder(fuseTransform, false);
}

DESCRIBE(DirtMound)
{
    FIELD(panelName);
}

void DirtMound::OnCreated()
{
    const Ref<BreakableObjectModel> model = GetComponent<BreakableObjectModel>();
    model->OnAppliedToTrack.Subscribe(this, &DirtMound::OnAppliedToTrack);
    model->OnRemovedFromTrack.Subscribe(this, &DirtMound::OnRemovedFromTrack);
}

void DirtMound::OnAppliedToTrack(TrackObjectModel& model)
{
    // A collision of another type is passed over, and the mound then has no reaction to a hit.
    if (const auto collision = model.trackObjectCollision.As<BreakableObjectCollision>())
        collision->OnBreakableCollision.Subscribe(this, &DirtMound::OnBreakableCollision);
}

void DirtMound::OnRemovedFromTrack(TrackObjectModel& model)
{
    if (const auto collision = model.trackObjectCollision.As<BreakableObjectCollision>())
        collision->OnBreakableCollision.Unsubscribe(this, &DirtMound::OnBreakableCollision);
}

void DirtMound::OnBreakableCollision(BreakableObjectCollision&)
{
    // Hiding it first starts its animation again.
    UIBase::Instance()->DisplayPanel(panelName, false);
    UIBase::Instance()->DisplayPanel(panelName, true);
    // Each break counts towards the achievement as well as the dirt objective.
    QWAchievementManager::Instance()->CompleteChallengeTriple(keys::kBlindAmbition, "Rank{0}_BlindAmbition");
    MissionManager::Instance()->IncrementMissionScore(EObjectiveType::k_dirt);
}

}  // namespace grumm
