#pragma once

#include "track/objects/TrackObjectData.h"

namespace grumm {

// An obstacle that moves along its spline at a multiple of the hero's speed, and meets him at its authored place, the
// intersection. It passes its start point when he passes the activator.
class LaneWalkerData : public TrackObjectData {
    TYPE(LaneWalkerData, TrackObjectData);

public:
    static constexpr int kLaneWalkerAssetMultiplier = 3;

    static float CalculateActivatorOffsetFromStart(float speedFactor, float startDistance);
    static float CalculateIntersectionOffsetFromStart(float activatorOffset, float speedFactor)
    {
        return activatorOffset / (speedFactor - 1) + activatorOffset;
    }

    float PoolingRangeMin() const override;
    float PoolingRangeMax() const override { return speedFactor < 0 ? startDistance : overrun; }
    bool DestroyOnBoostEnd() const override { return false; }
    SplinePose GetTotalSplineOffset() const override { return GetLaneWalkerTotalSplineOffset(0); }
    void AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float maxViewableDistance) const override;
    void MirrorAboutSpline() override;
    void RunValidation() override;

    // In the frame of the spline, after it has come this far from its start point.
    SplinePose GetLaneWalkerTotalSplineOffset(float travelled) const;

    float SpeedDirection() const { return Sign(speedFactor); }
    // From the intersection to the start point.
    float StartOffset() const { return -startDistance * SpeedDirection(); }
    float CalculateActivatorOffsetFromStart() const
    {
        return CalculateActivatorOffsetFromStart(speedFactor, startDistance);
    }
    // A collision that stands still and is stretched by this takes the hero as long to pass as the moving walker.
    float CalculateScaleZRelativeToGrumm() const { return 1 / (1 - speedFactor); }
    float MaxDistance() const;

    float speedFactor = -0.8f;  // below 0 it comes towards the hero; never 0 or 1
    float startDistance = 50;
    float overrun = 0;
    bool hideWhenFinished = true;
    bool hideBeforeStart = true;
    // Over the metres past the intersection: from -startDistance to 0 and on.
    Curve splineOffsetCurveX;
    Curve splineOffsetCurveY;
};

}  // namespace grumm
