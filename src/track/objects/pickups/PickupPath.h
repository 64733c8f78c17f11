#pragma once

#include "track/objects/TrackObjectParts.h"

namespace grumm {

// A row of one pick-up along a spline: on the ground, or in the sky during a boost.
class PickupPathData : public TrackObjectData {
    TYPE(PickupPathData, TrackObjectData);

public:
    static constexpr float MinSpacing = 0.1f;

    eTrackObjectSkyMode SkyMode() const override;
    bool VisibleDuringBoost() const override { return skyPickup; }
    bool DestroyOnBoostEnd() const override { return false; }
    float PoolingRangeMin() const override { return 0; }
    float PoolingRangeMax() const override { return zoneLength; }
    // The view stands on the spline, and each pick-up has an offset of its own.
    SplinePose GetTotalSplineOffset() const override { return {}; }
    void AddAssetPoolRequirements(IAssetRequirementBuilder& builder, float maxViewableDistance) const override;
    void MirrorAboutSpline() override;

    int GetPickupCount(float length) const { return spacing < MinSpacing ? 1 : TruncateToInt(length / spacing) + 1; }
    SplinePose GetPickupSplineOffset(float zoneDistance) const;

    // Over the metres from the row's start.
    Curve splineOffsetCurveX;
    Curve splineOffsetCurveY;
    bool skyPickup = false;
    bool useGlobalPickupHeight = true;
    float zoneLength = 10;
    float spacing = 4;
};

// Each pick-up comes and goes by its own distance.
class PickupPathTrackView : public TrackViewBase {
    TYPE(PickupPathTrackView, TrackViewBase);

public:
    static constexpr int kMaxModels = 128;

    int ModelCount() const { return m_ModelCount; }

private:
    void OnPlaced() override;
    void UpdateAssets(const Window& window) override;
    void ReturnAssets() override;

    // The zone distances between which pick-ups may show.
    std::pair<float, float> AllowedStretch(float distance) const;
    void TakeModel(TrackObjectParts& slot, float zoneDistance);

    std::array<TrackObjectParts, kMaxModels> m_Slots;
    int m_ModelCount = 0;
};

}  // namespace grumm
