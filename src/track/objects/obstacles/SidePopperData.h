#pragma once

#include "track/objects/TrackObjectData.h"

namespace grumm {

// A row of carriages that crosses the track. It has no clock: where it is follows from how far the hero is past it.
class SidePopperData : public TrackObjectData {
    TYPE(SidePopperData, TrackObjectData);

public:
    bool VisibleDuringBoost() const override { return false; }
    float PoolingRangeMin() const override { return StartOffset().z; }
    float PoolingRangeMax() const override { return EndOffset().z; }
    void AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float maxViewableDistance) const override;
    void MirrorAboutSpline() override;
    void RunValidation() override;

    // The lead carriage's pose in the frame of the spline: for the hero's distance, shake included, or for a
    // displacement from the crossing point.
    SplinePose GetSidePopperSplineOffset(float distanceToGrumm) const;
    SplinePose GetSidePopperSplineOffset(Vec3 offset) const;

    float SpeedDirection() const { return speedFactor > 0 ? 1.f : -1.f; }
    float TotalDistance() const { return startDistance + overrunDistance; }
    Vec3 StartOffset() const { return direction * -startDistance; }
    Vec3 EndOffset() const { return direction * overrunDistance; }
    // The hero's distances from the crossing, and from the popper, at which the row starts and ends.
    float GetStartOffset() const { return -startDistance / speedFactor; }
    float GetEndOffset() const { return overrunDistance / speedFactor; }
    float VisualisationMin() const { return GetStartOffset() - intersectionOffset; }
    float VisualisationMax() const { return GetEndOffset() - intersectionOffset; }
    // From 0 at the start to 1 at the end, without easing.
    float GetAnimParam(float distance) const;
    float GetAnimInRatio() const { return startDistance / TotalDistance(); }
    float GetAnimOutRatio() const { return overrunDistance / TotalDistance(); }

    Vec3 direction{-1, 0, 0};
    float startDistance = 20;
    float overrunDistance = 10;
    float intersectionOffset = 0;  // it crosses when the hero is this far short of it
    float speedFactor = 1;         // times the hero's; an easing curve ignores it
    std::vector<ModelCollisionPaths> carriages;

    // Over 0 to 1, before and after the crossing.
    Curve animEasingIn;
    Curve animEasingOut;
    Curve shakeIn;
    Curve shakeOut;
    float shakePositionAmplituteMax = 0.2f;
    Vec3 shakeRotationAmplituteMax{5, 0, 5};

private:
    SplinePose Shaken(SplinePose pose, float strength) const;
};

}  // namespace grumm
