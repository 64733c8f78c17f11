#pragma once

#include "Prelude.h"
#include "bundles/pools/AssetPool.h"
#include "endless/EndlessTrackNodeData.h"
#include "track/builder/queue/QueueConstructor.h"

namespace grumm {

class BossExitStateData;
class EndlessStateData;
class SpeedTimeCurve;
class ThemeLoadStateData;
class ThemeSelectStateData;
class TrackBuilderData;

// The authored settings of the endless track.
class EndlessTrackControllerData : public Component {
    TYPE(EndlessTrackControllerData, Component);

public:
    Ref<TrackBuilderData> builderData;
    Ref<SpeedTimeCurve> timeSpeedCurve;
    Ref<EndlessStateData> endlessStateData;
    Ref<ThemeSelectStateData> themeTransitionStateData;
    Ref<ThemeLoadStateData> themeLoadStateData;
    Ref<BossExitStateData> bossExitStateData;
    float assetPoolMultiplier = 1;
    float objectPoolMultiplier = 1;
    std::vector<AssetPoolLimit> AssetPoolLimits;
    float assetRequirementOversampling = 2;  // the builder goes by its own
    bool debugAutoGrowAssetPools = false;
    // Metres around the hero.
    float objectRangeAhead = 180;
    float objectRangeBehind = 30;
    float assetRangeAhead = 120;
    float assetRangeBehind = 10;
    Ref<SceneObject> coinStreamTemplate;  // with a CoinStreamController
};

// A fixed run of pieces into a zone and out of it.
class EndlessTransitionCriteria : public Component {
    TYPE(EndlessTransitionCriteria, Component);

public:
    struct TrackData {
        RECORD(TrackData);

        std::string debugName;
        EndlessTrackNodeData trackNodeData;
        EndlessTrackCriteriaData trackCriteria;
    };

    std::vector<TrackData> intro;
    bool useZoneTracks = false;
    TrackData zone;
    std::vector<TrackData> outro;  // these carry the zone's node data
};

}  // namespace grumm
