#pragma once

#include "Prelude.h"
#include "track/pieces/TrackCategories.h"

namespace grumm {

// A fixed run of lane-item layers, for the tutorial and for trying layers out.
struct TrackSectionData {
    RECORD(TrackSectionData);

    struct Criteria {
        RECORD(Criteria);

        TrackCategory trackCatsRequire{};
        TrackCategory trackCatsExclude{};
    };

    std::string name;
    bool ignore = false;
    int repeatLaneItems = 0;             // times beyond the first; a negative number skips the section
    std::vector<std::string> laneItems;  // each queues one piece whose lane-item layer's path contains it
    Criteria laneItemCriteria;
};

class TrackSectionListData : public Component {
    TYPE(TrackSectionListData, Component);

public:
    std::vector<TrackSectionData> sections;
    int repeatListCount = 0;  // times beyond the first
};

}  // namespace grumm
