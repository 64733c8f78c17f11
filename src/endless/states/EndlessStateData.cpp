/*
 * Names the fields of the records that hold a run's zones and transitions, and has no logic of its
 * own; EndlessState reads the values.
 */
#include "endless/states/EndlessStateData.h"

#include "endless/EndlessTrackControllerData.h"
#include "track/builder/queue/TrackSectionListData.h"

namespace grumm {

DESCRIBE(ZoneDimensions)
{
    FIELD(approxZoneLength);
    FIELD(approxZoneTransitionLength);
    FIELD(maxMissionLevel);
    FIELD(laneItemsRequire);
    FIELD(laneItemsExclude);
}

DESCRIBE(TransitionDimensions)
{
    FIELD(name);
    FIELD(transitionLength);
    FIELD(exitZoneLength);
    FIELD(isSkippable);
    FIELD(useMidwayTrack);
    FIELD(midwayLaneItemRequirements);
    FIELD(midwayLaneItemExclusions);
    FIELD(useTransitionEndTrack);
    FIELD(endLaneItemRequirements);
    FIELD(endLaneItemExclusions);
}

DESCRIBE(EndlessStateData::TransitionData)
{
    FIELD(name);
}

DESCRIBE(EndlessStateData)
{
    FIELD(startTrackCriteria);
    FIELD(tutorialTracks);
    FIELD(themeChangeTransition);
    FIELD(disableSpacers);
    FIELD(zoneDimensions);
    // With the defaults of 600 and 1000, a normal run has its first transition due at 1000, or no
    // nearer than 600 if it skips some.
    FIELD(intialTransitionDistanceMin);
    FIELD(intialTransitionDistanceMax);
    FIELD(transitionDimensions);
    FIELD(transitionOrder);
}

}  // namespace grumm
