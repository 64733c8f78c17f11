#pragma once

#include "track/objects/obstacles/LaneWalkerData.h"

namespace grumm {

// A lane walker that is a row of carriages. It is the head that meets the hero at the intersection.
class TrainData : public LaneWalkerData {
    TYPE(TrainData, LaneWalkerData);

public:
    struct Carriage {
        RECORD(Carriage);

        // Along the carriage's pick-up strip, from its origin.
        float GetPickupOffsetZ(int index, float stripLength) const;
        Vec3 GetPickupOffset(int index, float stripLength, float globalHeight) const
        {
            return {0, pickupOffsetY + globalHeight, GetPickupOffsetZ(index, stripLength)};
        }

        std::string carriageModel;
        std::string carriageCollision;
        std::string pickupModel;  // optional
        float pickupStartTf = 0.3f;
        float pickupEndTf = 0.9f;
        int pickupCount = 2;
        float pickupOffsetY = 0;
    };

    void AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float maxViewableDistance) const override;
    void AddObjectTypeRequirements(IObjectRequirementBuilder& builder) const override;
    void MirrorAboutSpline() override;
    void RunValidation() override;

    float Direction() const { return speedFactor > 0 ? 1.f : -1.f; }
    // A carriage's front is towards -z, so it is turned round when it runs the hero's way.
    Quat CarriageTurn() const { return speedFactor > 0 ? FromEuler(0, 180, 0) : kNoRotation; }

    std::vector<Carriage> carriageData;  // the head first
};

}  // namespace grumm
