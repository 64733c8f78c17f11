#pragma once

#include "base/collections/CyclicQueue.h"
#include "bundles/resman/Context.h"

namespace grumm {

// What the owner of a track wants to remember about a piece. Several pieces may share one.
using TrackUserData = std::shared_ptr<Record>;

// A piece that has been chosen, with its layers, and waits to be laid.
struct TrackQueueItem {
    ENUM(eLayerId, BaseMesh, Decoration, LaneItem, BoostLayer);
    static constexpr int kLayerIdMax = 4;
    static constexpr float kSpeedNotSet = -1;

    void Clear();
    void CopyFrom(const TrackQueueItem& other) { *this = other; }
    std::string ToStringShort() const;

    std::string trackTemplatePath;
    Context themeContext;
    float speed = kSpeedNotSet;  // picks the layers' configurations
    float approxLength = 0;
    Vec3 trackOffset{0};
    // Themed paths of layers. An empty one leaves its slot empty.
    std::string baseMesh;
    std::string decoration;
    std::string boostLayer;
    std::string laneitem;
    TrackUserData userData;
};

using TrackQueueItemPtr = std::shared_ptr<TrackQueueItem>;
using TrackQueue = CyclicQueue<TrackQueueItemPtr>;

}  // namespace grumm
