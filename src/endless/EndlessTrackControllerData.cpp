/*
 * Lists the members of the track settings, of a transition and of a transition's pieces for the
 * type description, and each entry has to be spelt exactly like its member in the header.
 */
#include "endless/EndlessTrackControllerData.h"

#include "endless/states/BossExitState.h"
#include "endless/states/EndlessStateData.h"
#include "endless/states/ThemeLoadState.h"
#include "endless/states/ThemeSelectState.h"
#include "game/hero/SpeedTimeCurve.h"
#include "track/builder/TrackBuilderData.h"

namespace grumm {

DESCRIBE(EndlessTrackControllerData)
{
    FIELD(builderData);
    FIELD(timeSpeedCurve);
    FIELD(endlessStateData);
    // Of type ThemeSelectStateData, despite the name: it belongs to the state that selects a
    // theme, next to the one that loads it.
    FIELD(themeTransitionStateData);
    FIELD(themeLoadStateData);
    FIELD(bossExitStateData);
    FIELD(assetPoolMultiplier);
    FIELD(objectPoolMultiplier);
    FIELD(AssetPoolLimits);
    FIELD(assetRequirementOversampling);
    FIELD(debugAutoGrowAssetPools);
    FIELD(objectRangeAhead);
    FIELD(objectRangeBehind);
    FIELD(assetRangeAhead);
    FIELD(assetRangeBehind);
    FIELD(coinStreamTemplate);
}

DESCRIBE(EndlessTransitionCriteria::TrackData)
{
    FIELD(debugName);
    FIELD(trackNodeData);
    FIELD(trackCriteria);
}

DESCRIBE(EndlessTransitionCriteria)
{
    FIELD(intro);
    FIELD(useZoneTracks);
    FIELD(zone);
    FIELD(outro);
}

}  // namespace grumm
