#pragma once

#include "bundles/pools/AssetToken.h"
#include "track/builder/views/ITrackView.h"
#include "track/objects/TrackObjectData.h"

namespace grumm {

// What the views of all kinds share: a view finds its spline, stands at its place on that, and is active while the
// pick-up rules of its data say so. One whose spline is missing logs an error and stays inactive.
class TrackViewBase : public ITrackObjectTrackView {
    TYPE(TrackViewBase, ITrackObjectTrackView);

public:
    Ref<TrackBase> ParentTrack() const final { return m_Placement.parentTrack; }
    Ref<ITrackObjectData> IData() const final { return m_Data; }
    const Placement& GetPlacement() const { return m_Placement; }

    void OnAppliedToTrack(const Placement& placement) final;
    void OnRemovalFromTrack() final;
    void UpdateAssetsInRange(float distance, float rangeAhead, float rangeBehind) final;
    bool HasAssetsInRange(float distance, float rangeAhead, float rangeBehind,
                          TrackLayer::RangeType rangeType) const override;

    // Puts a pooled instance under this view, without showing it. Null for no path, and when the pool has none to give.
    AssetTokenPtr TakeInstance(std::string_view path);

protected:
    // The stretch of track in which assets are shown, measured from the object.
    struct Window {
        float distance;  // of the hero: negative before he reaches the object
        float ahead;
        float behind;

        bool Contains(float point) const { return distance - behind < point && point < distance + ahead; }
    };

    // The view is at its place when this is called, and is shown or hidden afterwards.
    virtual void OnPlaced() {}
    virtual void UpdateAssets(const Window& window) = 0;
    // The data may be gone by then.
    virtual void ReturnAssets() = 0;
    virtual void OnPickupStateChanged(ePickups, bool) { UpdatePickupBehvaiours(); }
    void UpdatePickupBehvaiours();
    bool ShouldShow() const { return m_Data && m_Data->EvaluateBehaviours(ParentTrack()); }

    template <class Data>
    const Data& DataAs() const
    {
        return static_cast<const Data&>(*m_Data);
    }
    bool OverlapsWindow(const Window& window) const;
    float LayerScale() const { return m_Placement.layerScale; }
    // On the piece's spline, for a point `along` unscaled metres past the object.
    float SplineDistance(float along = 0) const;
    SplinePose SplineFrame(float along = 0) const { return PoseAtDistance(*m_Spline, SplineDistance(along)); }
    float SplineLength() const { return m_Spline->Length(); }

    void OnCreated() override;

private:
    TrackObjectData::PickupHandler PickupHandler() { return {this, &TrackViewBase::OnPickupStateChanged}; }
    void ReportMissingSpline() const;
    void DrawGizmos() const;

    Placement m_Placement;
    Ref<TrackObjectData> m_Data;
    BakedSplinePtr m_Spline;
};

}  // namespace grumm
