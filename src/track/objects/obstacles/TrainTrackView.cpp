/*
 * Builds a train from pooled carriages, shows them a few at a time, bends them along the spline
 * and ends them by a break or a smash. TakeModels fills m_Carriages from the front, and
 * m_CarriageCount marks how many slots the other steps may touch. UpdateAssets reveals carriages
 * only while m_State is Appearing, so the collision callbacks change the state before they hide
 * anything. ReturnAssets empties the slots again.
 */
#include "track/objects/obstacles/TrainTrackView.h"

#include "track/objects/Run.h"

namespace grumm {

DESCRIBE(TrainTrackView) {}

void TrainTrackView::OnPlaced()
{
    m_State = eCarraigeActivityState::Appearing;
    Super::OnPlaced();
    for (size_t index = 0; index < m_CarriageCount; ++index)
        m_Carriages[index].model->OnPlacedInTrack(int(index));
}

void TrainTrackView::UpdateAssets(const Window& window)
{
    if (m_State == eCarraigeActivityState::Appearing)
        SetModelsActive(true);
    Super::UpdateAssets(window);
}

void TrainTrackView::SetModelsActive(bool active)
{
    int changed = 0;
    for (const Carriage& carriage : Carriages()) {
        // Carriages already shown are skipped and not counted, so five hidden ones appear as two,
        // two and one over three calls.
        if (active && carriage.model->GetObject().IsActiveSelf())
            continue;
        carriage.parts.Show(active);
        if (active && ++changed == kCarriagesShownPerFrame)
            return;
    }
}

void TrainTrackView::TakeModels()
{
    // A flying hero would never reach them.
    const bool hasPickups = !Run::IsPickupActive(*TrackObjectData::ConvertToPickup(eTrackObjectPickup::Rocket));
    for (const TrainData::Carriage& data : DataAs<TrainData>().carriageData) {
        // The limit is tested first, as there is no slot after the last. A carriage that cannot be
        // taken ends the train there, which leaves no gap in the row.
        if (m_CarriageCount == kMaxCarriages || !TakeCarriage(m_Carriages[m_CarriageCount], data))
            break;
        const Carriage& carriage = m_Carriages[m_CarriageCount++];
        m_TotalCarriageLength += carriage.collision->carriageLength;
        if (hasPickups)
            TakePickups(carriage, data);
    }
}

bool TrainTrackView::TakeCarriage(Carriage& carriage, const TrainData::Carriage& data)
{
    carriage.parts.Take(*this, data.carriageModel, data.carriageCollision);
    carriage.model = carriage.parts.Model<TrainCarriageModel>();
    carriage.collision = carriage.parts.Collision<TrainCarriageCollision>();
    if (!carriage.collision)
        Log::Error("Expected train carriage collision to contain a TrainCarriageCollision object", IData().Get());
    // Later steps use both without a null check, so a carriage with only one of them goes back
    // whole.
    if (!carriage.model || !carriage.collision) {
        carriage.parts.Return();
        return false;
    }
    carriage.parts.Stretch(1, 1);
    carriage.parts.SetGrindGroup(IData()->ContiguousGroup());
    carriage.collision->OnTriggerBreakEvent.Subscribe(this, &TrainTrackView::BreakObject);
    carriage.collision->OnTriggerSmashEvent.Subscribe(this, &TrainTrackView::SmashObject);
    carriage.parts.Apply();
    return true;
}

void TrainTrackView::TakePickups(const Carriage& carriage, const TrainData::Carriage& data)
{
    for (int index = 0; index < data.pickupCount; ++index) {
        const AssetTokenPtr token = TakeInstance(data.pickupModel);
        // Each pick-up asks for the same model, so one failure ends the row.
        if (!token)
            return;
        const Vec3 offset = data.GetPickupOffset(index, carriage.collision->carriagePickupLength, Run::PickupHeight());
        Run::SetPickupMoving(*token->AssetSceneObject(), true);
        // Parenting with the local pose kept moves the pick-up, so its position is set afterwards.
        token->AssetTransform()->SetParent(carriage.model->carriageMeshes, Keep::LocalPose);
        token->AssetTransform()->SetPosition(carriage.model->GetPickupPosFromOffset(*carriage.collision, offset));
        token->AssetSceneObject()->SetActive(true);
        m_Pickups.push_back(token);
    }
}

void TrainTrackView::ReturnAssets()
{
    // The routine walks the carriages over several frames, so it stops before they go.
    StopRoutine(kSmashRoutine);
    // Pick-ups hang from the carriages' meshes, so they go back before the carriages do.
    for (; !m_Pickups.empty(); m_Pickups.pop_back()) {
        if (const Ref<SceneObject> pickup = m_Pickups.back()->AssetSceneObject()) {
            pickup->SetActive(false);
            Run::SetPickupMoving(*pickup, false);
        }
        m_Pickups.back()->Return();
    }
    for (Carriage& carriage : Carriages())
        std::exchange(carriage, {}).parts.Return();
    m_CarriageCount = 0;
    m_TotalCarriageLength = 0;
}

void TrainTrackView::UpdateModelPosition(UpdateType type, float travelled, const Point& head, float scaleZ)
{
    const TrainData& data = DataAs<TrainData>();
    Point point = head;
    // Steps back against the train's direction. Each call moves point and travelled on from the
    // truck before, so the calls must run from front to back.
    const auto nextTruck = [&](float metresBack) {
        point = TrackSplineWalker::WalkSpline(point.spline, point.distance, -data.Direction() * metresBack * scaleZ);
        travelled -= metresBack * scaleZ;
        return PoseAt(point, travelled) * SplinePose{kZero, data.CarriageTurn()};
    };
    for (const Carriage& carriage : Carriages()) {
        const float overhangs = carriage.collision->carriageLength - carriage.model->truckSpacing;
        // With length 12, truck spacing 8 and scale 1, the overhangs make 4: the first carriage
        // has its trucks 2 and 10 behind the head, and an equal second one at 14 and 22.
        const SplinePose front = nextTruck(&carriage == m_Carriages.data() ? overhangs / 2 : overhangs);
        carriage.model->SetTrucks(front, nextTruck(carriage.model->truckSpacing), scaleZ);
        if (type == UpdateType::Collision) {
            const Transform& body = *carriage.model->carriageMeshes;
            carriage.parts.PoseCollision({body.Position(), body.Rotation()});
            carriage.parts.Stretch(1, scaleZ);
        }
    }
}

void TrainTrackView::BreakObject(TrackObjectCollision&, const Ref<Collider>&)
{
    // If this stayed at Appearing, the next update would start to show the carriages again.
    m_State = eCarraigeActivityState::Collided;
    SetModelsActive(false);
}

void TrainTrackView::SmashObject(TrackObjectCollision&, const Ref<Collider>&)
{
    m_State = eCarraigeActivityState::Smashing;
    CountSmash();
    // All collisions go at once, while each model stays until the routine reaches it.
    for (const Carriage& carriage : Carriages())
        carriage.parts.ShowCollision(false);
    StartRoutine(Smash(), kSmashRoutine);
}

Routine TrainTrackView::Smash()
{
    for (size_t index = 0; index < m_CarriageCount; ++index) {
        SmashCarriage(m_Carriages[index]);
        co_yield Wait::Seconds(kSmashInterval);
    }
}

void TrainTrackView::SmashCarriage(const Carriage& carriage) const
{
    // These bind by position, so they depend on the order of Carriage's fields.
    const auto& [parts, model, collision] = carriage;
    parts.ShowModel(false);
    PlayObstacleSound(model->smashSfx);
    BurstCarriage(*this, *model->carriageMeshes, collision->GetTransform(), *collision->smashParticlePlaceholder,
                  model->smashParticlesName, collision->smashCoinCount);
}

}  // namespace grumm
