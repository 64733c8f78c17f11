/*
 * Poses a train carriage from its two trucks and describes the matching collision. SetTrucks
 * places the trucks, sets the body midway between them and then calls OnViewUpdate, where the
 * dragon variant adds its rocking and jaw movement. The collision holds the length, the pick-up
 * strip and the burst point, and the model uses that strip to place pick-ups on the moving body.
 */
#include "track/objects/obstacles/TrainCarriage.h"

#include "engine/math/Random.h"
#include "engine/render/DebugLines.h"
#include "track/effects/TrackParticleMgr.h"
#include "track/objects/TrackSystemHelper.h"

namespace grumm {
namespace {

void Place(const Ref<Transform>& part, const SplinePose& pose, float scaleZ)
{
    // Trucks are optional, so a missing part is simply left out.
    if (!part)
        return;
    part->SetPositionAndRotation(pose.position, pose.rotation);
    part->SetLocalScale({1, 1, scaleZ});
}

void Rest(const Ref<Transform>& part, float z)
{
    // Keeps the scale, so just position and rotation are reset.
    if (part)
        part->SetLocalPose({0, 0, z}, kNoRotation, part->LocalScale());
}

}  // namespace

DESCRIBE(TrainCarriageCollision)
{
    FIELD(carriageLength);
    FIELD(carriagePickupOffset);
    FIELD(carriagePickupLength);
    FIELD(smashParticlePlaceholder);
    FIELD(smashCoinCount);
}

void TrainCarriageCollision::OnCreated()
{
    Super::OnCreated();
    DebugLines::Gizmos().Subscribe(this, &TrainCarriageCollision::DrawGizmos);
}

void TrainCarriageCollision::DrawGizmos() const
{
    if (!TrackSystemHelper::DrawsGizmos(*this))
        return;
    const Mat4 toWorld = GetTransform().LocalToWorld();
    // The offset marks the start of the strip, not its middle, hence the half length: a start at z
    // -3 and a length of 6 put the centre at 0.
    const Vec3 stripCenter = carriagePickupOffset + kForward * carriagePickupLength / 2.f;
    DebugLines::WireBox({stripCenter, {1, 0, carriagePickupLength}}, toWorld, {0, 0, 1, 0.2f});
    // Centred on the origin, so the carriage reaches half its length to either side of its pivot.
    DebugLines::WireBox({kZero, {0, 1, carriageLength}}, toWorld, {0, 1, 0, 0.2f});
    TrackParticleMgr::DrawGizmoParticlePlaceholder(smashParticlePlaceholder, false);
}

void TrainCarriageCollision::RunValidation()
{
    Super::RunValidation();
    if (!smashParticlePlaceholder)
        throw ValidationException("Expected a SmashParticlePlaceholder transform to be setup on Train", GetObject());
}

DESCRIBE(TrainCarriageModel)
{
    FIELD(carriageMeshes);
    FIELD(frontTruck);
    FIELD(backTruck);
    FIELD(truckSpacing);
    FIELD(smashParticlesName);
    FIELD(smashSfx);
    METHOD(UpdateForSetup);
}

void TrainCarriageModel::OnCreated()
{
    DebugLines::Gizmos().Subscribe(this, &TrainCarriageModel::DrawGizmos);
}

void TrainCarriageModel::DrawGizmos() const
{
    if (!TrackSystemHelper::DrawsGizmos(*this))
        return;
    for (const Ref<Transform>& part : {frontTruck, backTruck, carriageMeshes}) {
        if (part)
            DebugLines::WireSphere(part->Position(), 0.25f);
    }
}

void TrainCarriageModel::SetTrucks(const SplinePose& front, const SplinePose& back, float scaleZ)
{
    Place(frontTruck, front, scaleZ);
    Place(backTruck, back, scaleZ);
    // The body takes the mean position and rotation of the trucks, so it cuts across a bend
    // instead of following it.
    Place(carriageMeshes, {Lerp(front.position, back.position, 0.5f), Slerp(front.rotation, back.rotation, 0.5f)},
          scaleZ);
    // Runs after the parts are placed, so an override sees this update's pose.
    OnViewUpdate();
}

Vec3 TrainCarriageModel::GetPickupPosFromOffset(const TrainCarriageCollision& collision, Vec3 offset) const
{
    // Going through the body's transform makes pick-ups follow its turns and its stretch along z.
    // The given offset counts from the start of the strip.
    return carriageMeshes->TransformPoint(offset + collision.carriagePickupOffset);
}

void TrainCarriageModel::UpdateForSetup() const
{
    // The front is towards -z, so a spacing of 8 puts this truck at -4 and the other at 4.
    Rest(frontTruck, -truckSpacing / 2);
    Rest(backTruck, truckSpacing / 2);
    Rest(carriageMeshes, 0);
}

void TrainCarriageModel::RunValidation()
{
    Super::RunValidation();
    if (smashParticlesName.empty())
        throw ValidationException("Expected smashParticlesName to have been setup", GetObject());
}

DESCRIBE(ChinaTrainCarriageModel)
{
    FIELD(frequency);
    FIELD(dragonRoot);
    FIELD(rotation);
    FIELD(dragonMouthRoot);
    FIELD(mouthAnim);
    FIELD(minMouthRot);
    FIELD(maxMouthRot);
}

void ChinaTrainCarriageModel::OnPlacedInTrack(int carriageIndex)
{
    m_Time = 0;
    // Odd carriages are half a turn out of step, so when one is at its full swing its neighbours
    // are at the opposite one.
    m_Phase = carriageIndex % 2 == 1 ? kPi : 0;
    // Between 0.5 and 1.5 times the length of the frequency vector, so that jaws differ in pace:
    // the default {1, 2, 1} gives about 1.2 to 3.7.
    m_MouthFrequency = Magnitude(frequency) / 2 + Random::Range(0.f, Magnitude(frequency));
}

void ChinaTrainCarriageModel::OnViewUpdate()
{
    // Time advances once per call, so a second SetTrucks in the same frame would make the motion
    // run faster.
    m_Time += Time::Delta();
    // Works per axis: with the default frequency, y swings twice while x and z swing once.
    dragonRoot->SetLocalEulerAngles(glm::sin(m_Phase + 2 * kPi * m_Time * frequency) * rotation);
    // The mouth is optional, as not each piece needs to have one.
    if (dragonMouthRoot) {
        // The argument keeps growing, so how the jaws go on depends on how the curve continues
        // past its end.
        const float open = mouthAnim.Evaluate(m_MouthFrequency * m_Time);
        dragonMouthRoot->SetLocalEulerAngles({Lerp(minMouthRot, maxMouthRot, open), 0, 0});
    }
}

}  // namespace grumm
