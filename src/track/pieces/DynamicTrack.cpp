/*
 * Bends a copy of a straight reference along a path that the piece owns. Initialize makes the path
 * and the two connection points. Building an instance refreshes the path, copies the reference,
 * lays every spline of the copy along the path and then repairs the output's control points. The
 * path is not part of the reference, so the overrides for lookup, caching and auto refresh add it
 * to what the base class handles. The connection poses come from the ends of the path, and so need
 * no instance.
 */
#include "track/pieces/DynamicTrack.h"

#include "engine/render/DebugLines.h"
#include "track/pieces/StaticTrack.h"
#include "track/pieces/deform/DeformToSpline.h"
#include "track/pieces/splines/BakedSplineFactory.h"

namespace grumm {
namespace {

using Spline_GetLastControlPoint::GetFirstControlPoint;
using Spline_GetLastControlPoint::GetLastControlPoint;

constexpr int kEdgeGizmoPoints = 100;

Ref<TrackBase> LinkedTrack(const TrackConnectionPoints& points)
{
    // Only the first connection point is looked at, since a dynamic piece has one for each
    // direction. An empty list and an unlinked point both give null.
    return !points.empty() && points.front()->HasConnection() ? points.front()->other->parentTrack : nullptr;
}

}  // namespace

DESCRIBE(DynamicTrackRef) {}

DESCRIBE(DynamicTrackSpline)
{
    FIELD(owner);
}

DESCRIBE(DynamicTrack)
{
    FIELD(outputConnectionOffset);
    FIELD(dynamicPath);
}

int DynamicTrackRef::FindLaneId(const Ref<TrackRefSpline>& spline) const
{
    for (int lane = 0; lane < laneCount(); ++lane) {
        if (GetLane(lane) == spline)
            return lane;
    }
    return -1;
}

bool DynamicTrackRef::ValidateSetupForReference(bool logErrors)
{
    // The base check runs first, so its errors are logged as well. An alignment spline with two
    // control points has only its ends and is refused; three are enough.
    const bool isValid = Super::ValidateSetupForReference(logErrors);
    // Without an alignment spline the base has failed, and said why.
    if (inputs.empty() || !alignmentSpline() || alignmentSpline()->ControlPointCount() > 2)
        return isValid;
    if (logErrors)
        Log::Error(
            "[TrackBuilder] Alignment spline is not detailed enough! Ideally, it should match the mesh for detail.");
    return false;
}

bool DynamicTrackRef::CanConnectToType(const Ref<TrackRefBase>& target)
{
    return target.As<StaticTrackRef>() || target.As<DynamicTrackRef>();
}

Ref<TrackBase> DynamicTrackRef::CreateTrackPiece()
{
    const Ref<TrackBase> piece = DynamicTrack::Create();
    // SetReference can refuse a reference whose connections are not all set up. The piece is then
    // returned without one.
    piece->SetReference(this);
    return piece;
}

void DynamicTrackRef::DrawBoundsWorld(const Bounds& b)
{
    DebugLines::WireBox(b);
}

void DynamicTrackRef::DrawBoundsLocal(const Transform& t, const Bounds& b) const
{
    DebugLines::WireBox(b, t.LocalToWorld() * GetTransform().LocalToWorld());
}

Ref<DynamicTrackSpline> DynamicTrackSpline::Create(const Ref<KitSpline>& takeOptionsFrom)
{
    const Ref<DynamicTrackSpline> path = SceneObject::Create("DynamicTrackSpline")->AddComponent<DynamicTrackSpline>();
    if (takeOptionsFrom)
        Spline_CopyProperties::CopyPropertiesFrom(*path, *takeOptionsFrom, true);
    return path;
}

Ref<DynamicTrackSpline> DynamicTrackSpline::CreateDefault()
{
    const Ref<DynamicTrackSpline> path = Create();
    path->AddDefaultControlPoints();
    return path;
}

Ref<DynamicTrack> DynamicTrack::Create()
{
    return SceneObject::Create("Dynamic Track")->AddComponent<DynamicTrack>();
}

void DynamicTrack::Initialize()
{
    // The path has to exist before the connection points are added, because GetConnectionPosRot
    // takes their poses from it.
    dynamicPath = DynamicTrackSpline::CreateDefault();
    dynamicPath->GetTransform().SetParent(GetTransform(), Keep::LocalPose);
    dynamicPath->owner = this;
    for (const Direction direction : kConnectionDirections)
        AddConnectionPoint(direction);
    Super::Initialize();
}

Ref<TrackBase> DynamicTrack::GetNextTrack() const
{
    return LinkedTrack(outputConnections);
}

Ref<TrackBase> DynamicTrack::GetPrevTrack() const
{
    return LinkedTrack(inputConnections);
}

Ref<TrackRefBase> DynamicTrack::BuildPassInstance()
{
    // The path may have been edited since it was last baked, and both the start position and the
    // laying below depend on its shape.
    dynamicPath->Refresh();
    const Ref<TrackRefBase> copy = Instantiate(reference(), GetTransform());
    copy->GetTransform().SetPosition(dynamicPath->Interpolate(0));

    // Laying a spline may delete its last control point, so the output's splines are looked up first.
    TrackRefConnectionPoint& output = *copy->outputs.at(0);
    const Ref<TrackRefSpline> alignment = output.GetAlignment();
    TrackRefSplines lanes;
    for (int lane = 0; lane < output.laneCount(); ++lane)
        lanes.push_back(output.GetLane(lane));

    LayAlongPath(*copy);
    // The control points that the output held may be gone by now, so it is pointed at the new ends
    // of the same splines. Lane numbers stay as they were.
    output.alignmentSplineCP = GetLastControlPoint(*alignment);
    for (int lane = 0; lane < output.laneCount(); ++lane)
        output.laneCPs[lane] = GetLastControlPoint(*lanes[lane]);
    return copy;
}

void DynamicTrack::LayAlongPath(TrackRefBase& copy)
{
    // The reference runs straight along +Z, so the x and y left after dropping z are a point's
    // sideways and vertical place in the piece's frame.
    const auto across = [this](const Ref<ControlPoint>& point) {
        return Vec2(GetTransform().InverseTransformPoint(point->Position()));
    };
    // Measured before the loop, which goes on to move the splines.
    const Vec2 centre = across(copy.inputs.at(0)->alignmentSplineCP);
    const BakedSplinePtr guide = BakedSplineFactory::Create(*dynamicPath);
    for (const Ref<TrackRefSpline>& spline : copy.Splines()) {
        // With the centre at (0, 0), a lane that starts at (4, 0) gets the offset (4, 0) and runs
        // 4 to the side of the path over its whole length. A spline that starts at the centre
        // follows the path itself.
        const Vec2 offset = across(GetFirstControlPoint(*spline)) - centre;
        DeformToSpline::DeformSplineEqualPoints(*guide, *spline, offset, 0, 1, false);
        spline->m_Granularity = guide->Granularity();
    }
}

void DynamicTrack::SetInstance(const Ref<TrackRefBase>& newInstance)
{
    // The path's own handles are shown only while there is no instance to look at; passing null
    // brings them back.
    dynamicPath->m_ShowControlPoints = dynamicPath->m_ShowOrientation = dynamicPath->m_ShowConnections = !newInstance;
    Super::SetInstance(newInstance);
}

SplinePose DynamicTrack::GetConnectionPosRot(Direction dir, int)
{
    if (dir == Direction::Input) {
        const ControlPoint& first = *GetFirstControlPoint(*dynamicPath);
        return {first.Position(), first.Rotation()};
    }
    const ControlPoint& last = *GetLastControlPoint(*dynamicPath);
    // The offset is turned into the frame of the last control point. If that point is at (10, 0,
    // 10) with a yaw of 90 degrees, an offset of (0, 0, 2) puts the output at (12, 0, 10).
    return {last.Position() + last.Rotation() * outputConnectionOffset, last.Rotation()};
}

Ref<KitSpline> DynamicTrack::FindSpline(std::string_view name) const
{
    // The path is tried first, so it wins over a spline of the same name that the base class would
    // find.
    return dynamicPath->Name() == name ? Ref<KitSpline>(dynamicPath) : Super::FindSpline(name);
}

void DynamicTrack::CaptureSplineLocalCache()
{
    Super::CaptureSplineLocalCache();
    CaptureSpline(*dynamicPath);
}

void DynamicTrack::SetSplineAutoRefresh(bool autoRefresh)
{
    Super::SetSplineAutoRefresh(autoRefresh);
    dynamicPath->m_AutoRefresh = autoRefresh;
}

void DynamicTrack::DrawGizmos(bool selected)
{
    if (!dynamicPath->IsInitialized() || !(selected || alwaysShowMaxWidthSplines))
        return;
    const BakedSplinePtr guide = BakedSplineFactory::Create(*dynamicPath);
    // The two edges lie 18 to either side of the path, half of the maximum width of 36.
    for (const float side : {maxTrackWidth / 2, -maxTrackWidth / 2}) {
        DeformToSpline::DeformSplineToSpline(*guide, kEdgeGizmoPoints, guide->Granularity(), {side, 0}, 0, 1)
            ->DrawGizmos(selected);
    }
}

}  // namespace grumm
