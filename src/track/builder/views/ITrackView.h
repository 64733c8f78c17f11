#pragma once

#include "track/builder/TrackServiceProvider.h"
#include "track/builder/layers/TrackLayer.h"
#include "track/builder/layers/TrackLayerCache.h"

namespace grumm {

// Something that stands on a placed piece.
class ITrackView : public Component {
    TYPE(ITrackView, Component);

public:
    virtual Ref<TrackBase> ParentTrack() const = 0;
};

// One object of a layer, come to life on a placed piece. A view is taken from the pool of its class, activated and
// applied; then updated every frame; then removed and returned.
class ITrackObjectTrackView : public ITrackView {
    TYPE(ITrackObjectTrackView, ITrackView);

public:
    // Which object a view is to be, and where.
    struct Placement {
        Ref<TrackBase> parentTrack;
        TrackServiceProviderPtr serviceProvider;
        TrackLayerCachePtr trackLayerCache;
        Context themeContext;
        Ref<ITrackObjectData> data;
        float layerDistanceOffset = 0;  // where this repetition of the layer begins on the piece
        float layerDistanceMax = kMaxFloat;
        float layerScale = 1;
    };

    // Empty while the view is not applied.
    virtual Ref<ITrackObjectData> IData() const = 0;

    // Adopts the data and places itself, but takes no model yet.
    virtual void OnAppliedToTrack(const Placement& placement) = 0;
    // Returns all that it took and forgets the data, which may have been unloaded by now.
    virtual void OnRemovalFromTrack() = 0;

    // `distance` is how far the hero is past the object: negative while it lies ahead.
    virtual void UpdateAssetsInRange(float distance, float rangeAhead, float rangeBehind) = 0;
    virtual bool HasAssetsInRange(float distance, float rangeAhead, float rangeBehind,
                                  TrackLayer::RangeType rangeType) const = 0;

    // Whether the hero may be put back on the track here.
    virtual bool IsRespawnPoint() const { return false; }
};

// The authoring companion of an object's data. The copies of layers that the game runs have none.
class ITrackObjectLayerView : public Component {
    TYPE(ITrackObjectLayerView, Component);

public:
    virtual Ref<TrackLayer> Parent() = 0;
    virtual void SetData(const Ref<ITrackObjectData>& data) = 0;
    virtual void RefreshAll(bool includeVisualisation) = 0;
    virtual void CalculateRangeAndOriginFromModel(const Ref<SceneObject>& model, float& min, float& max) = 0;
};

}  // namespace grumm
