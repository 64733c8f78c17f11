#pragma once

#include "track/builder/TrackNode.h"

namespace grumm {

class JSONBuilder;
class TrackBuilder;

// What an analytics record says about a place on the track.
namespace TrackMetrics {

using Keys = OrderedMap<std::string, std::string>;

// Adds "trackZ", "theme", "LaneItem" and "trackData"; nothing when there is no track.
void AddTrackData(Keys& keys, Vec3 position, float drivingVelocity, const TrackBuilder& builder);
// Under the slot's name: "None", "Layer" or "Layer:Configuration".
void AddLayerInfo(Keys& keys, const TrackNode& node, TrackNode::LayerMgrId layer, bool includeConfig);

struct TrackPositionJSON {
    // Into the builder's open object.
    void Write(JSONBuilder& json) const;

    std::string layer;
    std::string config;
    std::string track;
    std::string lane;
    float laneTf = 0;
    Vec3 laneOffset{0};
};

}  // namespace TrackMetrics

}  // namespace grumm
