#pragma once

#include "track/objects/TrackObjectParts.h"
#include "track/objects/obstacles/LaneWalkerData.h"
#include "track/pieces/TrackSplineWalker.h"

namespace grumm {

class LaneWalkerModel : public TrackObjectModel {
    TYPE(LaneWalkerModel, TrackObjectModel);
};

class LaneWalkerCollision : public TrackObjectCollision {
    TYPE(LaneWalkerCollision, TrackObjectCollision);

public:
    void RunValidation() override;
};

// The motion of walkers and trains. They hold their models for the whole placement, and move only within the asset
// range. Their collisions never move: they lie at the intersection, stretched to make up for it.
class LaneWalkerTrackViewBase : public TrackViewBase {
    TYPE(LaneWalkerTrackViewBase, TrackViewBase);

public:
    bool HasAssetsInRange(float distance, float rangeAhead, float rangeBehind,
                          TrackLayer::RangeType rangeType) const override;

protected:
    // The second poses the collision too.
    ENUM(UpdateType, Model, Collision);
    using Point = TrackSplineWalker::Walk;

    void OnPlaced() override;
    void UpdateAssets(const Window& window) override;
    virtual void TakeModels() = 0;
    virtual void UpdateModelPosition(UpdateType type, float travelled, const Point& point, float scaleZ) = 0;
    // How far it reaches behind its head.
    virtual float Length() const { return 0; }

    SplinePose PoseAt(const Point& point, float travelled) const;

private:
    Point m_Start;
    Point m_Current;
    float m_ActivatorDistance = 0;  // from the intersection
    float m_TotalDistance = 0;      // from the start point
};

class LaneWalkerTrackView : public LaneWalkerTrackViewBase {
    TYPE(LaneWalkerTrackView, LaneWalkerTrackViewBase);

public:
    bool HasModels() const { return m_Parts.IsHeld(); }
    void SetModelsActive(bool active) { m_Parts.Show(active); }

private:
    void TakeModels() override;
    void ReturnAssets() override { m_Parts.Return(); }
    void UpdateModelPosition(UpdateType type, float travelled, const Point& point, float scaleZ) override;
    void OnGrummCollision(TrackObjectCollision&, const Ref<Collider>&) { SetModelsActive(false); }

    TrackObjectParts m_Parts;
};

}  // namespace grumm
