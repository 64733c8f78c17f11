#pragma once

#include "track/builder/queue/QueueConstructor.h"

namespace grumm {

// One call of EnqueueTracks: what was asked for, the layers to choose from, and what has been pushed so far.
struct QueueConstructor::Request {
    bool Requires(LayerType kind) const { return HasAny(criteria.layersRequired, kind); }
    bool Reports(ErrorReport failure) const { return HasAny(criteria.errorReporting, failure); }
    bool IsFilled() const
    {
        return (targetCount != kNoLimit && pushed >= targetCount) ||
               (targetLength != kNoLimit && length >= targetLength);
    }

    LayerFilter Filter(LayerCategory require, LayerCategory exclude, std::string_view pathContains = {}) const;
    LayerFilter LaneItemFilter() const;
    LayerFilter BaseMeshFilter() const;

    TrackQueueItem& Push(std::string_view trackPath, float trackLength);
    // Of those that this call pushed.
    TrackQueueItem& Item(int index) const { return *queue[queue.Count() - pushed + index]; }

    TrackQueue& queue;
    IQWRandom& random;
    const TrackBuilder& builder;
    const Context& themeContext;
    const EndlessTrackCriteriaData& criteria;
    float targetLength;
    int targetCount;
    const TrackUserData& userData;

    Metas laneItems{};
    Metas boostLayers{};
    Metas baseMeshes{};
    Metas decorations{};

    int pushed = 0;
    float length = 0;
};

}  // namespace grumm
