/*
 * Resets a queue item and gives a short text of its main paths.
 */
#include "track/builder/queue/TrackQueueItem.h"

namespace grumm {

void TrackQueueItem::Clear()
{
    *this = {};
    // Must follow the reset, which would put back the default of 0.
    approxLength = -1;
}

std::string TrackQueueItem::ToStringShort() const
{
    return Format("{0} laneitem:{1} baseMesh:{2}", trackTemplatePath, laneitem, baseMesh);
}

}  // namespace grumm
