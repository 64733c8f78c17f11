#pragma once

#include "engine/audio/AudioClip.h"
#include "track/objects/TrackObjectCollision.h"
#include "track/objects/TrackObjectModel.h"
#include "track/pieces/splines/IBakedSpline.h"

namespace grumm {

class TrainCarriageCollision : public TrackObjectCollision {
    TYPE(TrainCarriageCollision, TrackObjectCollision);

public:
    void RunValidation() override;

    float carriageLength = 0;
    Vec3 carriagePickupOffset{0};  // where the strip that pick-ups lie on begins
    float carriagePickupLength = 0;
    Ref<Transform> smashParticlePlaceholder;
    int smashCoinCount = 3;

private:
    void OnCreated() override;
    void DrawGizmos() const;
};

// A body that rides between two trucks, with its front towards -z.
class TrainCarriageModel : public TrackObjectModel {
    TYPE(TrainCarriageModel, TrackObjectModel);

public:
    virtual void OnPlacedInTrack(int /*carriageIndex*/) {}
    void SetTrucks(const SplinePose& front, const SplinePose& back, float scaleZ);
    Vec3 GetPickupPosFromOffset(const TrainCarriageCollision& collision, Vec3 offset) const;
    // For authoring: puts the trucks and the body where they are at rest.
    void UpdateForSetup() const;
    void RunValidation() override;

    Ref<Transform> carriageMeshes;  // the body
    Ref<Transform> frontTruck;      // optional, as is the other
    Ref<Transform> backTruck;
    float truckSpacing = 0;
    std::string smashParticlesName;
    Ref<AudioClip> smashSfx;

protected:
    // After each change of pose.
    virtual void OnViewUpdate() {}
    void OnCreated() override;

private:
    void DrawGizmos() const;
};

// A piece of a dragon: it rocks against its neighbours, and may snap its jaws.
class ChinaTrainCarriageModel : public TrainCarriageModel {
    TYPE(ChinaTrainCarriageModel, TrainCarriageModel);

public:
    void OnPlacedInTrack(int carriageIndex) override;

private:
    void OnViewUpdate() override;

    Vec3 frequency{1, 2, 1};  // hertz
    Ref<Transform> dragonRoot;
    Vec3 rotation{0};  // degrees to each side
    Ref<Transform> dragonMouthRoot;
    Curve mouthAnim;
    float minMouthRot = -50;
    float maxMouthRot = 35;

    float m_MouthFrequency = 0;
    float m_Time = 0;
    float m_Phase = 0;
};

}  // namespace grumm
