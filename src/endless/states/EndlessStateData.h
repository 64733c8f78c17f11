#pragma once

#include "Prelude.h"
#include "track/builder/queue/QueueConstructor.h"

namespace grumm {

class EndlessTransitionCriteria;
class TrackSectionListData;

// A stretch of random pieces of one degree of difficulty.
struct ZoneDimensions {
    RECORD(ZoneDimensions);

    float approxZoneLength = 0;
    float approxZoneTransitionLength = 0;
    float maxMissionLevel = 0;  // players above it skip the zone; 0 is for all
    LayerCategory laneItemsRequire{};
    LayerCategory laneItemsExclude{};
};

// One way through a tunnel into another theme.
struct TransitionDimensions {
    RECORD(TransitionDimensions);

    std::string name;
    float transitionLength = 0;  // of the tunnel
    float exitZoneLength = 0;    // from its end to the next transition
    bool isSkippable = false;    // by a run that starts far into a theme
    // Set pieces halfway to this transition, and just before it.
    bool useMidwayTrack = false;
    LayerCategory midwayLaneItemRequirements{};
    LayerCategory midwayLaneItemExclusions{};
    bool useTransitionEndTrack = false;
    LayerCategory endLaneItemRequirements{};
    LayerCategory endLaneItemExclusions{};
};

// The authored course of a run. Its distances are difficulty distances.
class EndlessStateData : public Component {
    TYPE(EndlessStateData, Component);

public:
    struct TransitionData {
        RECORD(TransitionData);

        std::string name;
    };

    EndlessTrackCriteriaData startTrackCriteria;
    Ref<TrackSectionListData> tutorialTracks;
    Ref<EndlessTransitionCriteria> themeChangeTransition;
    bool disableSpacers = false;
    std::vector<ZoneDimensions> zoneDimensions;  // in order; the last that suits the player repeats
    float intialTransitionDistanceMin = 600;
    float intialTransitionDistanceMax = 1000;
    std::vector<TransitionDimensions> transitionDimensions;  // in order; the last repeats
    std::vector<TransitionData> transitionOrder;             // in a ring
};

}  // namespace grumm
