#pragma once

#include "Prelude.h"

namespace grumm {

class TrackBase;
class TrackBuilder;
class TrackNode;

// The track that the hero is on, be it the endless one or the boss's.
class ITrackController {
public:
    virtual ~ITrackController() = default;

    // The node under the hero; empty while there is no track.
    virtual Ref<TrackNode> CurrentNode() const = 0;
    // Empty until the track has been built.
    virtual const Ref<TrackBuilder>& Builder() const = 0;
    // Takes all obstacles and pick-ups off the track. They are streamed in afresh.
    virtual void ResetLaneItems() = 0;
    virtual Ref<TrackNode> FindActiveNodeWithTrack(const Ref<TrackBase>& track) const = 0;
};

}  // namespace grumm
