#pragma once

#include "Prelude.h"
#include "track/pieces/TrackCategories.h"

namespace grumm {

class IAssetRequirementBuilder;
class IObjectRequirementBuilder;

// An object in the sky shows only during a boost: when it lies wholly inside the boost, or when it overlaps it.
ENUM(eTrackObjectSkyMode, Floor, SkyComplete, SkyPartial);

// One authored object of a layer. It only describes: a view brings it to life on a placed piece.
class ITrackObjectData : public Component {
    TYPE(ITrackObjectData, Component);

public:
    // Bit i says that the object is present in the layer's configuration i.
    virtual int ActiveConfigs() const = 0;
    virtual void SetActiveConfigs(int flags) = 0;
    virtual DecorationLevelFlags ActiveQualityFlags() const = 0;
    virtual void SetActiveQualityFlags(DecorationLevelFlags flags) = 0;
    virtual float Chance() const = 0;

    // Objects of one group are destroyed together. A hit on a child leaves the others standing.
    virtual const std::string& ContiguousGroup() const = 0;
    virtual void SetContiguousGroup(std::string group) = 0;
    virtual bool ContiguousChild() const = 0;
    virtual void SetContiguousChild(bool isChild) = 0;

    virtual const std::string& SplineName() const = 0;
    virtual void SetSplineName(std::string name) = 0;
    // Unscaled metres along that spline, within one repetition of the layer.
    virtual float LayerSplineDist() const = 0;
    // The object's extent along the track, around its origin.
    virtual float PoolingRangeMin() const = 0;
    virtual float PoolingRangeMax() const = 0;

    virtual eTrackObjectSkyMode SkyMode() const = 0;
    virtual bool VisibleDuringBoost() const = 0;
    virtual bool DestroyOnBoostEnd() const = 0;
    virtual bool Indestructable() const = 0;

    virtual void AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float maxViewableDistance) const = 0;
    // Its own view is counted for it.
    virtual void AddObjectTypeRequirements(IObjectRequirementBuilder& builder) const = 0;
    virtual void MirrorAboutSpline() = 0;
};

using TrackObjectDataList = std::vector<Ref<ITrackObjectData>>;

}  // namespace grumm
