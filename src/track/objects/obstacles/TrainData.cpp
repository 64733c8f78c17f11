/*
 * Describes the carriages of a train and tells the pools what they need. Each carriage names a
 * model, a collision and a row of pick-ups, and pooling, mirroring and validation all walk the
 * same carriage list.
 */
#include "track/objects/obstacles/TrainData.h"

#include "track/builder/views/ViewFactories.h"
#include "track/objects/TrackSystemHelper.h"

namespace grumm {

DESCRIBE(TrainData::Carriage)
{
    FIELD(carriageModel);
    FIELD(carriageCollision);
    FIELD(pickupModel);
    FIELD(pickupStartTf);
    FIELD(pickupEndTf);
    FIELD(pickupCount);
    FIELD(pickupOffsetY);
}

float TrainData::Carriage::GetPickupOffsetZ(int index, float stripLength) const
{
    // A single pick-up goes in the middle, which also avoids dividing by zero. Otherwise the first
    // and last sit on the two ends: with ends 0 and 1, 3 pick-ups and a strip of 6, index 1 lands
    // at 3.
    const float fraction = pickupCount == 1 ? 0.5f : float(index) / float(pickupCount - 1);
    return LerpUnclamped(pickupStartTf, pickupEndTf, fraction) * stripLength;
}

DESCRIBE(TrainData)
{
    FIELD(carriageData);
}

void TrainData::AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float maxViewableDistance) const
{
    Super::AddAssetPoolRequirements(builder, maxViewableDistance);
    // This is just a warning: an empty list adds no carriage assets.
    if (carriageData.empty())
        Log::Warning("OLd carriage data needs converting", this);
    for (const Carriage& carriage : carriageData) {
        builder.Add(carriage.carriageModel, kLaneWalkerAssetMultiplier);
        builder.Add(carriage.carriageCollision, kLaneWalkerAssetMultiplier);
        // Pick-ups are needed once per place in the row, so a count of 4 asks for four times as
        // many as there are bodies.
        builder.Add(carriage.pickupModel, kLaneWalkerAssetMultiplier * carriage.pickupCount);
    }
}

void TrainData::AddObjectTypeRequirements(IObjectRequirementBuilder& builder) const
{
    // Asking the factory keeps the pooled type in step with the view it picks for this data.
    builder.Add(TrackObjectTrackViewFactory::Instance().ViewTypeForData(*this));
}

void TrainData::MirrorAboutSpline()
{
    Super::MirrorAboutSpline();
    for (Carriage& carriage : carriageData) {
        // Pointers let the paths be changed inside the carriage itself.
        for (std::string* path : {&carriage.carriageModel, &carriage.carriageCollision, &carriage.pickupModel})
            TrackSystemHelper::TryMirrorAssetPath(*path);
    }
}

void TrainData::RunValidation()
{
    Super::RunValidation();
    for (size_t index = 0; index < carriageData.size(); ++index) {
        // Model and collision are required, while an empty pick-up path passes. The index in the
        // message counts from 0.
        if (carriageData[index].carriageModel.empty())
            throw ValidationException(fmt::format("Train carriage {} has not had a model set", index), GetObject());
        if (carriageData[index].carriageCollision.empty())
            throw ValidationException(fmt::format("Train carriage {} has not had collision set", index), GetObject());
    }
}

}  // namespace grumm
