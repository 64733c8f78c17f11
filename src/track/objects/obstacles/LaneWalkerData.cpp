/*
 * Works out where a walker must start, and how far it may range, for it to meet the hero at the
 * intersection. The distances all follow from the speed factor and the start distance, and the
 * views use them to place and move the walker. Two curves shift it sideways and up along the way.
 */
#include "track/objects/obstacles/LaneWalkerData.h"

#include "base/math/AnimationCurveExtensions.h"
#include "bundles/pools/Requirements.h"
#include "track/pieces/TrackSplineWalker.h"

namespace grumm {

DESCRIBE(LaneWalkerData)
{
    FIELD(speedFactor);
    FIELD(startDistance);
    FIELD(overrun);
    FIELD(hideWhenFinished);
    FIELD(hideBeforeStart);
    FIELD(splineOffsetCurveX);
    FIELD(splineOffsetCurveY);
}

float LaneWalkerData::CalculateActivatorOffsetFromStart(float speedFactor, float startDistance)
{
    // Zero would be divided by below.
    if (startDistance == 0)
        return 0;
    const float toIntersection = startDistance * Sign(speedFactor);
    // Equals toIntersection * (speedFactor - 1) / speedFactor. For -0.8 and 50 that is -50 * -1.8
    // / -0.8 = -112.5.
    return 1 / (1 / toIntersection + 1 / ((speedFactor - 1) * toIntersection));
}

float LaneWalkerData::PoolingRangeMin() const
{
    if (speedFactor >= 1)
        return -startDistance;
    return CalculateActivatorOffsetFromStart() - (speedFactor < 0 ? overrun : 0);
}

float LaneWalkerData::MaxDistance() const
{
    return startDistance + overrun - (speedFactor < 0 ? CalculateActivatorOffsetFromStart() : 0);
}

SplinePose LaneWalkerData::GetLaneWalkerTotalSplineOffset(float travelled) const
{
    const TrackSplineWalker::CurvePose curve = TrackSplineWalker::GetCurvePosRot(
        splineOffsetCurveX, splineOffsetCurveY, travelled - startDistance, MaxDistance(), speedFactor > 0);
    SplinePose offset = SplineOffset(curve.pos);
    if (!usePipeBend)
        offset.rotation *= curve.rot;
    return offset;
}

void LaneWalkerData::AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float) const
{
    builder.Add(modelTemplatePath, kLaneWalkerAssetMultiplier);
    builder.Add(collisionTemplatePath, kLaneWalkerAssetMultiplier);
}

void LaneWalkerData::MirrorAboutSpline()
{
    Super::MirrorAboutSpline();
    // Only the sideways curve changes sign; height is the same on both sides.
    splineOffsetCurveX = AnimationCurveExtensions::MirrorY(splineOffsetCurveX);
}

void LaneWalkerData::RunValidation()
{
    // At 0 the activator formula divides by zero, and at 1 the collision scale does.
    if (speedFactor == 0 || speedFactor == 1)
        throw ValidationException("Expected speedFactor to be neither 0 nor 1", GetObject());
}

}  // namespace grumm
