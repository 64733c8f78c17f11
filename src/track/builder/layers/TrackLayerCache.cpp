/*
 * Measures a piece and works out how a layer fills it. A static piece keeps the defaults of one
 * unstretched repetition, while on a dynamic piece the layer's fill mode and length decide the
 * count and the stretch.
 */
#include "track/builder/layers/TrackLayerCache.h"

#include "track/builder/layers/TrackLayer.h"
#include "track/pieces/DynamicTrack.h"

namespace grumm {

TrackLayerCache::TrackLayerCache(std::string layerPath, Ref<TrackLayer> layer, std::string trackPath,
                                 Ref<TrackBase> pieceTemplate, Ref<TrackBase> piece)
    : sourceLayerPath(std::move(layerPath)), sourceLayer(std::move(layer)), trackTemplatePath(std::move(trackPath)),
      trackTemplate(std::move(pieceTemplate)), trackInstance(std::move(piece))
{
    const Ref<DynamicTrack> dynamic = trackInstance.As<DynamicTrack>();
    if (!dynamic) {
        trackLength = trackInstance->localBounds().Size().z;
        return;
    }
    trackLength = dynamic->dynamicPath->Length();
    const DeformToSpline::FillPlan plan = DeformToSpline::CalculateScaleAndIterations(
        sourceLayer->dynamicFillMode, trackLength, static_cast<float>(sourceLayer->DynamicLength()));
    iterations = plan.iterations;
    scale = plan.lengthScale;
}

// A layer on a static piece has but one repetition, which begins at 0 by this rule too.
float TrackLayerCache::OffsetOfIteration(int iteration) const
{
    // Stretched repetitions lie end to end: with a layer length of 50 and a scale of 1.1,
    // iteration 2 begins at 110.
    return static_cast<float>(sourceLayer->DynamicLength()) * scale * static_cast<float>(iteration);
}

}  // namespace grumm
