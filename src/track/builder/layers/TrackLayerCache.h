#pragma once

#include "Prelude.h"

namespace grumm {

class TrackBase;
class TrackLayer;

// A layer fitted to one piece: how often it repeats along the piece, and how far it is stretched.
struct TrackLayerCache {
    TrackLayerCache(std::string layerPath, Ref<TrackLayer> layer, std::string trackPath, Ref<TrackBase> pieceTemplate,
                    Ref<TrackBase> piece);

    // Where a repetition begins on the piece, in metres.
    float OffsetOfIteration(int iteration) const;

    std::string sourceLayerPath;
    Ref<TrackLayer> sourceLayer;
    std::string trackTemplatePath;
    Ref<TrackBase> trackTemplate;
    Ref<TrackBase> trackInstance;  // the one that was measured; any piece of that template may carry the layer
    float trackLength = 0;
    int iterations = 1;
    float scale = 1;
};

using TrackLayerCachePtr = std::shared_ptr<const TrackLayerCache>;

}  // namespace grumm
