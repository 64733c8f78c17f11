#pragma once

#include "Prelude.h"
#include "endless/themes/EndlessThemeDescriptor.h"

namespace grumm {

class TrackNode;
struct TrackQueueItem;

// Metres of track, or metres that make the run harder: those leave out the transitions.
ENUM(eDistanceType, RawDistance, DifficultyDistance);

// What the endless track remembers about a piece. All pieces of one request share one, so a change reaches them all.
class EndlessTrackNodeData : public Record {
    TYPE(EndlessTrackNodeData, Record);

public:
    EndlessTrackNodeData() = default;
    explicit EndlessTrackNodeData(EndlessThemeDescriptor descriptor, std::string effectName = {})
        : themeDescriptor(descriptor), renderTransitionEffectName(std::move(effectName))
    {
    }

    EndlessThemeDescriptor themeDescriptor;
    std::string renderTransitionEffectName;  // what the piece's render triggers blend to; may be empty
};
using EndlessTrackNodeDataPtr = std::shared_ptr<EndlessTrackNodeData>;

// Null for a piece of another track.
EndlessTrackNodeData* GetEndlessUserData(const TrackNode& node);
EndlessTrackNodeData* GetEndlessUserData(const TrackQueueItem& item);
bool IsTransition(const TrackNode& node);
float GetApproxLength(const TrackNode& node, eDistanceType type);
float GetApproxLength(const TrackQueueItem& item, eDistanceType type);
float GetApproxLengthDifficultyScaled(const TrackNode& node);

}  // namespace grumm
