/*
 * Places a walker from the hero's distance, so that both reach the intersection together. OnPlaced
 * finds the start and activator points, takes the models and poses the collision for good.
 * UpdateAssets then works out the walker's place afresh from the window's distance, without adding
 * up steps, so no error builds up. The base class owns this motion, and derived views supply the
 * models and put them where they are told.
 */
#include "track/objects/obstacles/LaneWalker.h"

namespace grumm {

DESCRIBE(LaneWalkerModel) {}

DESCRIBE(LaneWalkerCollision) {}

void LaneWalkerCollision::RunValidation()
{
    Super::RunValidation();
    const auto isTagged = [](const Ref<Collider>& collider) {
        return collider->GetObject().Tag() == "ObstacleLaneWalker";
    };
    // One tagged collider is enough; the others may have other tags.
    if (std::ranges::none_of(GetComponentsInChildren<Collider>(), isTagged))
        throw ValidationException("Expected collider's with tag ObstacleLaneWalker on Train", GetObject());
}

DESCRIBE(LaneWalkerTrackViewBase) {}

void LaneWalkerTrackViewBase::OnPlaced()
{
    const LaneWalkerData& data = DataAs<LaneWalkerData>();
    const Point intersection{ParentTrack()->FindSpline(data.splineName).As<TrackRefSpline>(), SplineDistance()};
    // With the default factor -0.8 and start distance 50, the offset is +50: the walker starts
    // beyond the intersection and comes back.
    m_Start = TrackSplineWalker::WalkSpline(intersection.spline, intersection.distance, data.StartOffset());
    // The start point may lie beyond the track that has been laid so far.
    m_Start.distance += m_Start.remainder;
    m_Current = m_Start;
    // For the same values this is -112.5 + 50 = -62.5. The hero runs 62.5 metres to the
    // intersection while the walker covers 62.5 * 0.8 = 50.
    m_ActivatorDistance = data.CalculateActivatorOffsetFromStart() + data.StartOffset();
    m_TotalDistance = 0;

    TakeModels();
    // This call may pose the model at the intersection along with the collision, so the Model call
    // has to come second to put it back at the start.
    UpdateModelPosition(UpdateType::Collision, data.startDistance, intersection, data.CalculateScaleZRelativeToGrumm());
    UpdateModelPosition(UpdateType::Model, 0, m_Start, 1);
}

void LaneWalkerTrackViewBase::UpdateAssets(const Window& window)
{
    const LaneWalkerData& data = DataAs<LaneWalkerData>();
    if (OverlapsWindow(window)) {
        const float displacement = (window.distance - m_ActivatorDistance) * data.speedFactor;
        // Multiplying by the direction makes the distance grow from 0 at the activator whichever
        // way the walker goes.
        m_TotalDistance = displacement * data.SpeedDirection();
        m_Current = TrackSplineWalker::WalkSpline(m_Start.spline, m_Start.distance, displacement);
    }
    UpdateModelPosition(UpdateType::Model, m_TotalDistance, m_Current, 1);
}

bool LaneWalkerTrackViewBase::HasAssetsInRange(float distance, float rangeAhead, float rangeBehind,
                                               TrackLayer::RangeType rangeType) const
{
    const LaneWalkerData& data = DataAs<LaneWalkerData>();
    // Measured from the intersection. At the start with direction -1 the head is at +50, and a
    // length of 20 puts the tail at +70, hence the min and max below.
    const float head = data.SpeedDirection() * (m_TotalDistance - data.startDistance);
    const float tail = head - data.SpeedDirection() * Length();
    return TrackLayer::IsInRange(std::min(head, tail), std::max(head, tail), LayerScale(), distance, rangeAhead,
                                 rangeBehind, rangeType);
}

SplinePose LaneWalkerTrackViewBase::PoseAt(const Point& point, float travelled) const
{
    // Without a baked spline the offset is applied to a default frame.
    const BakedSplinePtr spline = point.spline ? point.spline->GetCachedFromTrack() : nullptr;
    return (spline ? PoseAtDistance(*spline, point.distance) : SplineFrame()) *
           DataAs<LaneWalkerData>().GetLaneWalkerTotalSplineOffset(travelled);
}

DESCRIBE(LaneWalkerTrackView) {}

void LaneWalkerTrackView::TakeModels()
{
    const LaneWalkerData& data = DataAs<LaneWalkerData>();
    m_Parts.Take(*this, data.modelTemplatePath, data.collisionTemplatePath);
    m_Parts.SetGrindGroup(data.contiguousGroup);
    m_Parts.Stretch(1, data.CalculateScaleZRelativeToGrumm());
    if (const Ref<TrackObjectCollision> collision = m_Parts.Collision())
        collision->OnTriggerBreakEvent.Subscribe(this, &LaneWalkerTrackView::OnGrummCollision);
    // A hit hides the models, so they have to be shown again for the new placement.
    SetModelsActive(true);
    m_Parts.Apply();
}

void LaneWalkerTrackView::UpdateModelPosition(UpdateType type, float travelled, const Point& point, float)
{
    const SplinePose pose = PoseAt(point, travelled);
    m_Parts.PoseModel(pose);
    if (type == UpdateType::Collision)
        m_Parts.PoseCollision(pose);
}

}  // namespace grumm
