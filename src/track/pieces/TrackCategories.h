#pragma once

#include "Prelude.h"

namespace grumm {

// What a piece may be used for.
FLAGS(TrackCategory, Start = 1, Random = 2, RandomBridge = 4, ManuallyAdded = 512);

// What a layer contains or needs.
FLAGS(LayerCategory, StaticObstacles = 1, Grind = 2, DynamicObstacles = 4, SetPiece = 8, Chicanes = 16,
      TrackSpacer = 1 << 16, ManuallyAdded = 1 << 18, Tutorial = 1 << 19, StartingTrack = 1 << 20,
      RequiresBendLeft = 1 << 21, RequiresBendRight = 1 << 22, Beginner = 1 << 23);

// How richly a run is dressed.
ENUM(DecorationLevel, Fastest, Fast, Simple, Good, Beautiful, Fantastic);
FLAGS(DecorationLevelFlags, Fastest = 1, Fast = 2, Simple = 4, Good = 8, Beautiful = 16, Fantastic = 32);

constexpr DecorationLevelFlags FlagOf(DecorationLevel level)
{
    return static_cast<DecorationLevelFlags>(1 << static_cast<int>(level));
}

}  // namespace grumm
