#pragma once

#include "track/objects/authoring/TrackObjectLayerView.h"

// How pick-ups are named and previewed while a layer is authored.
namespace grumm {

// A pick-up's template needs no particular component.
class PickupLayerViewBase : public TrackObjectLayerView {
    TYPE(PickupLayerViewBase, TrackObjectLayerView);

public:
    const Type* GetExpectedModelType() const final { return nullptr; }
    const Type* GetExpectedCollisionType() const final { return nullptr; }

protected:
    // The fallback, with each candidate a metre above the one before.
    static void StackCandidates(std::vector<Exhibit>& shown, SplinePose pose, const std::string& fallback,
                                std::span<const std::string> candidates);
};

class PlaceholderPickupLayerView : public PickupLayerViewBase {
    TYPE(PlaceholderPickupLayerView, PickupLayerViewBase);

public:
    std::vector<Exhibit> Exhibits() const override;

private:
    std::string GetTrackObjectTypeName() const override { return "Placeholder"; }
    std::string Caption() const override;
};

class PickupPathLayerView : public PickupLayerViewBase {
    TYPE(PickupPathLayerView, PickupLayerViewBase);

public:
    std::vector<Exhibit> Exhibits() const override;
    void DrawGizmos(bool selected) override;

private:
    std::string GetTrackObjectTypeName() const override;
    // As much of the row as the spline has room for.
    float Length() const;
    SplinePose PoseAt(float zoneDistance) const;
};

// Shows the arc at a chosen speed, and outlines it at the hero's least and greatest too.
class JumpPathLayerView : public PickupLayerViewBase {
    TYPE(JumpPathLayerView, PickupLayerViewBase);

public:
    std::vector<Exhibit> Exhibits() const override;
    void DrawGizmos(bool selected) override;

    float viewVelocityPercentage = 0.5f;
    int viewCoinJumpUpgradeLevel = 0;

private:
    std::string GetTrackObjectTypeName() const override;
    // In the world. The pace runs from his least speed at 0 to his greatest at 1.
    std::vector<SplinePose> Arc(float pace) const;
};

}  // namespace grumm
