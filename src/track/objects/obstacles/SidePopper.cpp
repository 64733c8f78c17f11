/*
 * Runs a row of carriages that crosses the track, from taking the parts to bursting them. The view
 * takes a model and a collision per carriage, places the collisions once, and then moves the
 * models alone whenever its assets are updated, with the pose coming from SidePopperData. A break
 * event hides the row, while a smash event starts a routine that bursts it outwards from the
 * carriage that was hit. Models supply the wheels, sound and particle name; collisions supply the
 * length and the burst points.
 */
#include "track/objects/obstacles/SidePopper.h"

#include "engine/render/DebugLines.h"
#include "track/effects/TrackParticleMgr.h"
#include "track/objects/TrackSystemHelper.h"

namespace grumm {
namespace {

// Zero for a carriage without a SidePopperCollision, which then takes up no room in the row.
float LengthOf(const TrackObjectParts& carriage)
{
    const auto collision = carriage.Collision<SidePopperCollision>();
    return collision ? collision->length : 0;
}

}  // namespace

DESCRIBE(SidePopperModel)
{
    FIELD(wheels);
    FIELD(wheelRadius);
    FIELD(smashParticlesName);
    FIELD(smashSfx);
}

void SidePopperModel::UpdateWheels()
{
    // The radius is a divisor below, so zero has to stop here.
    if (wheels.empty() || wheelRadius == 0)
        return;
    const Vec3 position = GetTransform().Position();
    // The exchange stores the new position as it hands back the old one, so no movement is counted
    // twice.
    const Vec3 moved = position - std::exchange(m_LastPosition, position);
    // Distance over radius is an angle in radians: 1 unit forward on a radius of 0.5 gives 2
    // radians, about 115 degrees. Moving against Forward makes it negative.
    const float degrees = Sign(Dot(moved, GetTransform().Forward())) * Magnitude(moved) / wheelRadius * kRadToDeg;
    for (const Ref<Transform>& wheel : wheels) {
        if (wheel)
            wheel->Rotate(kRight, degrees);
    }
}

void SidePopperModel::RunValidation()
{
    Super::RunValidation();
    if (!wheels.empty() && wheelRadius == 0)
        throw ValidationException("Wheel radius cannot be zero in SidePopperModel", GetObject());
    for (size_t index = 0; index < wheels.size(); ++index) {
        if (!wheels[index])
            throw ValidationException(fmt::format("Null Wheel on SidePopperModel at index:{}", index), GetObject());
    }
    if (smashParticlesName.empty())
        throw ValidationException("smashParticlesName not setup on SidePopperModel: " + Name(), GetObject());
    if (!smashSfx)
        throw ValidationException("smashSfx not setup on SidePopperModel:" + Name(), GetObject());
}

DESCRIBE(SidePopperCollision)
{
    FIELD(length);
    FIELD(smashParticlePlaceholders);
}

void SidePopperCollision::OnCreated()
{
    Super::OnCreated();
    DebugLines::Gizmos().Subscribe(this, &SidePopperCollision::DrawGizmos);
}

void SidePopperCollision::DrawGizmos() const
{
    if (!TrackSystemHelper::DrawsGizmos(*this))
        return;
    const Vec3 along = GetTransform().Forward() * length;
    // The length is centred on the transform, which is also what the spacing in UpdateCarriages
    // assumes.
    DebugLines::Ray(GetTransform().Position() - along / 2.f, along, Color::Grey());
    for (const Ref<Transform>& placeholder : smashParticlePlaceholders)
        TrackParticleMgr::DrawGizmoParticlePlaceholder(placeholder, false);
}

void SidePopperCollision::RunValidation()
{
    Super::RunValidation();
    // SmashCarriage dereferences each placeholder and relies on this check.
    if (std::ranges::any_of(smashParticlePlaceholders, std::logical_not()))
        throw ValidationException("Expected non-null smashParticlePlaceholders in:" + Name(), GetObject());
}

DESCRIBE(SidePopperTrackView) {}

void SidePopperTrackView::UpdateAssets(const Window& window)
{
    Super::UpdateAssets(window);
    if (HasModels())
        UpdateCarriages(window.distance, UpdateMode::Models);
}

void SidePopperTrackView::TakeModel()
{
    const std::vector<ModelCollisionPaths>& paths = DataAs<SidePopperData>().carriages;
    // The member itself is the loop counter, so afterwards it holds the number of carriages taken.
    // Paths beyond kMaxCarriages are ignored.
    for (m_CarriageCount = 0; m_CarriageCount < int(std::min(paths.size(), kMaxCarriages)); ++m_CarriageCount) {
        TrackObjectParts& carriage = m_Carriages[m_CarriageCount];
        carriage.Take(*this, paths[m_CarriageCount].model, paths[m_CarriageCount].collision);
        carriage.Stretch(1, 1);
        carriage.ShowModel(true);
        carriage.Apply();
        if (const Ref<TrackObjectCollision> collision = carriage.Collision()) {
            collision->OnTriggerSmashEvent.Subscribe(this, &SidePopperTrackView::OnGrummSmash);
            collision->OnTriggerBreakEvent.Subscribe(this, &SidePopperTrackView::OnGrummCollision);
        }
    }
    // Distance 0 is the moment the hero reaches the popper.
    UpdateCarriages(0, UpdateMode::Collision);
}

void SidePopperTrackView::ReturnModel()
{
    // The routine indexes the carriages between waits, so it has to end before they are returned.
    StopRoutine(kSmashRoutine);
    for (TrackObjectParts& carriage : Carriages())
        carriage.Return();
    // Comes last, because Carriages() is cut to this count.
    m_CarriageCount = 0;
}

void SidePopperTrackView::UpdateCarriages(float distanceToGrumm, UpdateMode mode)
{
    const SidePopperData& data = DataAs<SidePopperData>();
    // In this case nothing is posed and no collision is switched on.
    if (data.TotalDistance() == 0) {
        Log::Error("SidePopper data is invalid. StartDistance + OverrunDistance cannot be zero", &data);
        return;
    }
    const SplinePose frame = SplineFrame();
    const SplinePose lead = data.GetSidePopperSplineOffset(distanceToGrumm);
    // Starting at minus half the lead's length puts the lead's own centre at offset 0. With
    // lengths 4 and 6 the second centre then lies 2 + 3 = 5 behind it.
    float behindLead = -LengthOf(m_Carriages.front()) / 2;
    for (const TrackObjectParts& carriage : Carriages()) {
        const float length = LengthOf(carriage);
        const SplinePose pose =
            frame * SplinePose{lead.position - data.direction * (behindLead + length / 2), lead.rotation};
        behindLead += length;
        if (HasAny(mode, UpdateMode::Models)) {
            carriage.PoseModel(pose);
            // Has to follow PoseModel, since the roll is measured from the new position.
            if (const auto model = carriage.Model<SidePopperModel>())
                model->UpdateWheels();
        }
        // Updates for Models alone leave the collisions as they are, so those a smash switched off
        // stay off.
        if (HasAny(mode, UpdateMode::Collision)) {
            carriage.PoseCollision(pose);
            carriage.ShowCollision(true);
        }
    }
}

void SidePopperTrackView::OnGrummCollision(TrackObjectCollision&, const Ref<Collider>&)
{
    // One broken carriage takes away the whole row, not just the sender.
    for (const TrackObjectParts& carriage : Carriages())
        carriage.Show(false);
}

void SidePopperTrackView::OnGrummSmash(TrackObjectCollision& sender, const Ref<Collider>&)
{
    CountSmash();
    int hitCarriage = -1;
    for (int index = 0; index < m_CarriageCount; ++index) {
        // The collisions all go at once although the models burst one after another, so the rest
        // of the row cannot be hit in the meantime.
        m_Carriages[index].ShowCollision(false);
        if (m_Carriages[index].Collision() == &sender)
            hitCarriage = index;
    }
    StartRoutine(Smash(hitCarriage), kSmashRoutine);
}

// The carriage that was hit bursts twice, and so pays double.
Routine SidePopperTrackView::Smash(int hitCarriage)
{
    // Spreads both ways from the hit. With 5 carriages and a hit on index 1 the pairs are 1 and 1,
    // 2 and 0, 3 and -1, 4 and -2, 5 and -3. Running to the full count reaches the far end even
    // from a hit on the first or last.
    for (int offset = 0; offset < m_CarriageCount; ++offset) {
        SmashCarriage(hitCarriage + offset);
        SmashCarriage(hitCarriage - offset);
        co_yield Wait::Seconds(kSmashInterval);
    }
}

void SidePopperTrackView::SmashCarriage(int index)
{
    // Smash steps past the ends of the row, and those indices are dropped here.
    if (index < 0 || index >= m_CarriageCount)
        return;
    // Comes before the checks, so a carriage disappears even when it has nothing to burst with.
    m_Carriages[index].ShowModel(false);
    const auto model = m_Carriages[index].Model<SidePopperModel>();
    const auto collision = m_Carriages[index].Collision<SidePopperCollision>();
    if (!model || !collision)
        return;
    PlayObstacleSound(model->smashSfx);
    for (const Ref<Transform>& placeholder : collision->smashParticlePlaceholders)
        BurstCarriage(*this, model->GetTransform(), collision->GetTransform(), *placeholder, model->smashParticlesName,
                      kSmashCoinCount);
}

}  // namespace grumm
