/*
 * Names the fields of a section list, its sections and their criteria, in the order in which the
 * types declare them.
 */
#include "track/builder/queue/TrackSectionListData.h"

namespace grumm {

DESCRIBE(TrackSectionData::Criteria)
{
    FIELD(trackCatsRequire);
    FIELD(trackCatsExclude);
}

DESCRIBE(TrackSectionData)
{
    FIELD(name);
    FIELD(ignore);
    FIELD(repeatLaneItems);
    FIELD(laneItems);
    FIELD(laneItemCriteria);
}

DESCRIBE(TrackSectionListData)
{
    FIELD(sections);
    FIELD(repeatListCount);
}

}  // namespace grumm
