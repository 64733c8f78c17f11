/*
 * Turns a hit on an obstacle into a swap from its whole model to its broken one, with sound and
 * particles. The collision part gathers reports from its own and its children's colliders and
 * raises a single event. The track view listens to that event while it holds its parts, and keeps
 * the state that decides what is shown. The model part only obeys: it switches its two objects and
 * plays the effects when the view tells it to.
 */
#include "track/objects/obstacles/BreakableObject.h"

#include "engine/render/DebugLines.h"
#include "game/GameLayers.h"
#include "game/collision/CollisionEventBroadcaster.h"
#include "track/effects/TrackParticleMgr.h"
#include "track/objects/Run.h"
#include "track/objects/TrackSystemHelper.h"
#include "track/objects/obstacles/Smashing.h"

namespace grumm {
namespace {

bool CanBeBroken(const Ref<Collider>& collider)
{
    const SceneObject& object = collider->GetObject();
    const bool hasTag = object.Tag() == "ObstacleBreakable" || object.Tag() == "ObstacleNoKill";
    // The Triggers layer is enough by itself; on the Obstacle layer one of the two tags is needed
    // as well.
    return object.Layer() == LayerNumber(GameLayers::Triggers) ||
           (hasTag && object.Layer() == LayerNumber(GameLayers::Obstacle));
}

}  // namespace

DESCRIBE(BreakableObjectData) {}

void BreakableObjectData::RunValidation()
{
    if (modelTemplatePath.empty())
        throw ValidationException("Expected a model path on BreakableObjectData", GetObject());
    if (collisionTemplatePath.empty())
        throw ValidationException("Expected a collision path on BreakableObjectData", GetObject());
}

DESCRIBE(BreakableObjectCollision)
{
    METHOD(OnTriggerEnter);
    METHOD(OnCollisionEnter);
}

void BreakableObjectCollision::OnCreated()
{
    Super::OnCreated();
    // Inactive children are included, because one that is switched on later would otherwise report
    // to nobody.
    for (const auto& broadcaster : GetComponentsInChildren<CollisionEventBroadcaster>(Inactive::Include)) {
        for (auto* report : {&broadcaster->CollisionEnter, &broadcaster->TriggerBreak, &broadcaster->TriggerEnter})
            report->Subscribe(this, &BreakableObjectCollision::OnTriggerEnter);
    }
}

void BreakableObjectCollision::OnTriggerBreak(const Ref<Collider>& collider)
{
    Super::OnTriggerBreak(collider);
    OnBreakableCollision.Raise(*this);
}

void BreakableObjectCollision::RunValidation()
{
    Super::RunValidation();
    const std::string path = TrackSystemHelper::TryGetTemplatePath(GetObject());
    const std::vector<Ref<Collider>> colliders = GetComponentsInChildren<Collider>(Inactive::Include);
    // Tested first, because none_of also holds for an empty list and would give the less exact
    // message.
    if (colliders.empty())
        throw ValidationException("No Colliders BreakableObjectCollision " + path, GetObject());
    if (std::ranges::none_of(colliders, CanBeBroken))
        throw ValidationException(
            "Expected at least one collider with tag:ObstacleBreakable or ObstacleNoKill and game layer:Obstacle",
            GetObject());
    // A collider on this very object needs no help to report here. Where there are only colliders
    // on children, a broadcaster has to pass their messages on.
    if (!GetComponent<Collider>() && !GetComponentInChildren<CollisionEventBroadcaster>(Inactive::Include))
        throw ValidationException(
            "No CollisionEventListener's on child colliders to pass collision message to BreakableObjectCollision " +
                path,
            GetObject());
}

DESCRIBE(BreakableObjectModel)
{
    FIELD(original);
    FIELD(broken);
    FIELD(sfx);
    FIELD(particlesName);
    FIELD(particlePlaceholder);
}

void BreakableObjectModel::OnCreated()
{
    if (!original)
        Log::Error("BreakableObjectModel is not set up: " + TrackSystemHelper::TryGetTemplatePath(GetObject()), this);
    DebugLines::Gizmos().Subscribe(this, &BreakableObjectModel::DrawGizmos);
}

void BreakableObjectModel::DrawGizmos() const
{
    if (TrackSystemHelper::DrawsGizmos(*this))
        TrackParticleMgr::DrawGizmoParticlePlaceholder(particlePlaceholder, false);
}

// The two are always set to opposite states. Without a broken model the obstacle simply vanishes
// when it is hit.
void BreakableObjectModel::ShowBroken(bool isBroken) const
{
    if (original)
        original->SetActive(!isBroken);
    if (broken)
        broken->SetActive(isBroken);
}

void BreakableObjectModel::PlayBreakEffects() const
{
    // The sound does not depend on the hero; the particles are left out when their manager, the
    // hero or the placeholder is missing.
    PlayObstacleSound(sfx);
    const Ref<TrackParticleMgr> particles = TrackParticleMgr::Instance();
    const std::optional<Run::Hero> hero = Run::FindHero();
    // The splinters travel with the hero, who would otherwise be past them before they are seen.
    if (particles && hero && particlePlaceholder)
        particles->PlayOnTransform(particlesName, hero->transform, particlePlaceholder->Position(),
                                   particlePlaceholder->Rotation());
}

void BreakableObjectModel::RunValidation()
{
    Super::RunValidation();
    const auto expect = [this](bool holds, const std::string& message) {
        if (!holds)
            throw ValidationException(message, GetObject());
    };
    // Has to stay ahead of the descendant check, which dereferences original: expect throws, so
    // that check is not reached with a null.
    expect(bool(original), "Original model is not setup on BreakableObjectModel");
    expect(ValidationUtility::IsTransformDescendant(GetTransform(), original->GetTransform()),
           "Expected 'Original' model to be a child of this object");
    expect(
        bool(particlePlaceholder),
        "particlePlaceholder is not setup on BreakableObjectModel to determine which way to fire particles on break");
    expect(!particlesName.empty(), "Particles haven't been chosen.");
    expect(!TrackParticleMgr::IsUnknownEffect(particlesName),
           "Particles are not among the effects of TrackParticleMgr: " + particlesName);
}

DESCRIBE(BreakableObjectTrackView) {}

void BreakableObjectTrackView::TakeModel()
{
    Super::TakeModel();
    if (const auto collision = m_Parts.Collision<BreakableObjectCollision>())
        collision->OnBreakableCollision.Subscribe(this, &BreakableObjectTrackView::OnBreakableCollision);
    // The models may arrive after the break, so they are set from m_State and not taken to be
    // whole.
    UpdateActive();
}

void BreakableObjectTrackView::ReturnModel()
{
    // Unsubscribes while m_Parts can still be asked for the collision. A subscription left behind
    // would let a collision that this view has given up go on breaking it.
    if (const auto collision = m_Parts.Collision<BreakableObjectCollision>())
        collision->OnBreakableCollision.Unsubscribe(this, &BreakableObjectTrackView::OnBreakableCollision);
    Super::ReturnModel();
}

void BreakableObjectTrackView::OnBreakableCollision(BreakableObjectCollision&)
{
    // Stores the new state and tests the old one in a single step. If one hit brings three
    // reports, the first finds Original and goes on, while the other two find Broken and return,
    // so the effects play once.
    if (std::exchange(m_State, eState::Broken) == eState::Broken)
        return;
    UpdateActive();
    if (const auto model = m_Parts.Model<BreakableObjectModel>())
        model->PlayBreakEffects();
}

void BreakableObjectTrackView::UpdateActive() const
{
    // Collision is there only while the obstacle is whole, so the pieces cannot be hit again.
    m_Parts.ShowCollision(m_State == eState::Original);
    if (const auto model = m_Parts.Model<BreakableObjectModel>())
        model->ShowBroken(m_State == eState::Broken);
}

}  // namespace grumm
