/*
 * Reads the endless track's record off a piece, whether laid or still queued, and measures the
 * piece in raw or difficulty metres by the scale of its theme.
 */
#include "endless/EndlessTrackNodeData.h"

#include "track/builder/TrackNode.h"

namespace grumm {

namespace {

// A piece without a record counts in full on both scales. At a scale of 0, a 40 metre piece is 40
// raw metres and 0 difficulty metres.
float ScaleOf(const EndlessTrackNodeData* data, eDistanceType type)
{
    return data && type == eDistanceType::DifficultyDistance ? data->themeDescriptor.GetDifficultyDistanceScale() : 1;
}

}  // namespace

DESCRIBE(EndlessTrackNodeData)
{
    FIELD(themeDescriptor);
    FIELD(renderTransitionEffectName);
}

// The cast gives null for user data of another type as well as for none. The pointer does not keep
// the record alive.
EndlessTrackNodeData* GetEndlessUserData(const TrackNode& node)
{
    return dynamic_cast<EndlessTrackNodeData*>(node.UserData().get());
}

EndlessTrackNodeData* GetEndlessUserData(const TrackQueueItem& item)
{
    return dynamic_cast<EndlessTrackNodeData*>(item.userData.get());
}

bool IsTransition(const TrackNode& node)
{
    const EndlessTrackNodeData* data = GetEndlessUserData(node);
    return data && data->themeDescriptor.IsTransition();
}

float GetApproxLength(const TrackNode& node, eDistanceType type)
{
    return node.GetApproxLength() * ScaleOf(GetEndlessUserData(node), type);
}

float GetApproxLength(const TrackQueueItem& item, eDistanceType type)
{
    return item.approxLength * ScaleOf(GetEndlessUserData(item), type);
}

float GetApproxLengthDifficultyScaled(const TrackNode& node)
{
    return GetApproxLength(node, eDistanceType::DifficultyDistance);
}

}  // namespace grumm
