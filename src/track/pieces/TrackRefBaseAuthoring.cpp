/*
 * Builds and edits the scene objects of a reference while it is being authored. Guide meshes are
 * turned into splines, which are joined where their control points meet and named after the
 * connection points at their ends. Child groups are found or made on first use and remembered in
 * the members. Naming, orienting and positioning start from the connection points, so those need
 * their control points first.
 */
#include "base/scene/Generic.h"
#include "base/scene/TransformExtensions.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "track/pieces/ConnectionPointList.h"
#include "track/pieces/TrackRefBase.h"
#include "track/pieces/splines/CreateSplineFromTriStrip.h"

namespace grumm {
namespace {

// Control points of two guides that lie nearer than this are joined.
constexpr float kJoinRadius = 0.1f;

// The name matters only while the member is empty; a remembered group stays in use even if it is
// renamed.
Ref<Transform> Group(Ref<Transform>& group, const Ref<Transform>& parent, std::string_view name)
{
    if (!group)
        group = Transform_FindOrCreateChildTransform::FindOrCreateChildTransform(parent, name);
    return group;
}

// Tests every pair of control points, inner ones as well as ends, so a spline can be joined
// midway. Points 0.09 apart are joined, points 0.11 apart are not.
void JoinWhereTheyMeet(KitSpline& first, KitSpline& second)
{
    for (const Ref<ControlPoint>& point : first.ControlPoints()) {
        for (const Ref<ControlPoint>& other : second.ControlPoints()) {
            if (Distance(point->Position(), other->Position()) < kJoinRadius)
                point->ConnectTo(*other, JoinSync::Position, JoinHeading::Sharp);
        }
    }
}

void AppendToName(const Ref<TrackRefSpline>& spline, const std::string& suffix)
{
    if (spline)
        spline->GetObject().SetName(spline->Name() + " " + suffix);
}

// A point without an alignment spline still uses up its letter, so letters match list positions.
// The second output adds "O:B" to its alignment spline and "O:B0" to its lane 0.
void NameEnds(const TrackRefConnectionPoints& points, std::string_view prefix)
{
    char letter = 'A';
    for (const Ref<TrackRefConnectionPoint>& point : points) {
        const std::string end = std::string(prefix) + letter++;
        AppendToName(point->GetAlignment(), end);
        for (int lane = 0; lane < point->laneCount(); ++lane)
            AppendToName(point->GetLane(lane), end + ToText(lane));
    }
}

// Compares control points by identity, not by place. The result is a position in the list, not a
// connectionId.
int IndexOfPointWith(const TrackRefConnectionPoints& points, const ControlPoint& cp)
{
    const auto found = std::ranges::find_if(points, [&](const Ref<TrackRefConnectionPoint>& point) {
        return point->alignmentSplineCP.Get() == &cp ||
               std::ranges::count(point->laneCPs, &cp, &Ref<ControlPoint>::Get) > 0;
    });
    return found == points.end() ? -1 : static_cast<int>(found - points.begin());
}

}  // namespace

void TrackRefBase::CreateLayout()
{
    GuideGroup(SplineType::Lane);
    GuideGroup(SplineType::Alignment);
    for (const TrackConnectionDirection direction : kConnectionDirections)
        AddConnectionPoint(direction);
    SplineRoot();
}

Ref<Transform> TrackRefBase::GuideRoot()
{
    return Group(_splineGuideGroup, GetTransform(), "SplineGuides");
}

Ref<Transform> TrackRefBase::SplineRoot()
{
    return Group(_splineGroup, GetTransform(), "Splines");
}

Ref<Transform> TrackRefBase::GuideGroup(SplineType type)
{
    return type == SplineType::Lane ? Group(_laneSplineGuideGroup, GuideRoot(), "Lanes")
                                    : Group(_alignmentSplineGuideGroup, GuideRoot(), "Alignment");
}

Ref<Transform> TrackRefBase::SplineGroup(SplineType type)
{
    return type == SplineType::Lane ? Group(_laneSplineGroup, SplineRoot(), "Lane Splines")
                                    : Group(_alignmentSplineGroup, SplineRoot(), "Alignment");
}

TrackRefSplines TrackRefBase::CreateSplinesFromGuides(SplineType type, bool flippedDirection, bool destroyExisting)
{
    if (type != SplineType::Lane && type != SplineType::Alignment)
        return {};
    const Ref<Transform> group = SplineGroup(type);
    // This has to come before the new splines are made: they start out under the lane group, which
    // may be the very group being emptied.
    if (destroyExisting)
        Generic::DestroyImmediateChildren(group);
    const TrackRefSplines splines =
        CreateSplinesFromTriStrips(GuideGroup(type)->GetComponentsInChildren<MeshRenderer>(), flippedDirection);
    for (const Ref<TrackRefSpline>& spline : splines) {
        // The new splines lie under the lane group whatever their type, so alignment splines are
        // moved to their own group here.
        spline->GetTransform().SetParent(group);
        spline->m_Visibility = GizmoVisibility::Selected;
    }
    return splines;
}

TrackRefSplines TrackRefBase::CreateSplinesFromTriStrips(std::span<const Ref<MeshRenderer>> splineGuides,
                                                         bool flippedDirection)
{
    TrackRefSplines splines;
    for (const Ref<MeshRenderer>& guide : splineGuides) {
        TrackRefSpline& spline = *splines.emplace_back(TrackRefSpline::Create());
        CreateSplineFromTriStrip::Create(spline, *guide->SharedMesh(), guide->GetTransform(), 0, 0, true,
                                         flippedDirection);
        spline.GetObject().SetName(guide->Name());
        spline.GetTransform().SetParent(SplineGroup(SplineType::Lane));
    }
    // Waits until all splines exist, since a guide may meet one that comes later. Each pair comes
    // up twice, once from either side.
    for (const Ref<TrackRefSpline>& first : splines) {
        for (const Ref<TrackRefSpline>& second : splines) {
            if (first != second)
                JoinWhereTheyMeet(*first, *second);
        }
    }
    return splines;
}

void TrackRefBase::OrientSplineCPsToCurve()
{
    for (const Ref<TrackRefConnectionPoint>& point : GetAllConnectionPointRefs())
        point->OrientEndCPsToCurve();
}

void TrackRefBase::NameSplines()
{
    TrackRefSplines lanes;
    TrackRefSplines alignments;
    // Names go back to the bare kind first because NameEnds appends; otherwise a second run would
    // pile up suffixes, as in "Lane I:A0 I:A0".
    for (const Ref<TrackRefSpline>& spline : FindConnectedLaneSplines(lanes, true))
        spline->GetObject().SetName("Lane");
    for (const Ref<TrackRefSpline>& spline : FindConnectedAlignmentSplines(alignments, true))
        spline->GetObject().SetName("Align");
    NameEnds(inputs, "I:");
    NameEnds(outputs, "O:");

    int unreached = 0;
    // A spline that still has its bare name ends at no connection point, such as the middle one of
    // three in a row. Both kinds share one counter, which gives "Lane 0", then "Align 1".
    for (const Ref<TrackRefSpline>& spline : Splines()) {
        if (spline->Name() == "Lane" || spline->Name() == "Align")
            AppendToName(spline, ToText(unreached++));
    }
}

Ref<TrackRefConnectionPoint> TrackRefBase::AddConnectionPoint(TrackConnectionDirection dir, int index)
{
    return ConnectionPointList::Add(GetConnections(dir), index, *this, dir,
                                    Group(_refConnectionGroup, GetTransform(), kGroupName_ConnectionPoints));
}

void TrackRefBase::RemoveConnectionPoint(TrackConnectionDirection dir, int index)
{
    ConnectionPointList::Remove(GetConnections(dir), index);
}

void TrackRefBase::UpdateConnectionPointIndexes(TrackConnectionDirection dir, int startingIndex)
{
    ConnectionPointList::Renumber(GetConnections(dir), startingIndex);
}

// Each point must have its alignment control point set before this is called.
void TrackRefBase::UpdateConnectionPointPositions()
{
    for (const Ref<TrackRefConnectionPoint>& point : GetAllConnectionPointRefs())
        point->GetTransform().SetPosition(point->alignmentSplineCP->Position());
}

// With four control points, index 0 is looked up among the inputs, 3 among the outputs, and 1 or 2
// give -1. A lone control point counts as a first one.
int TrackRefBase::FindConnectionId(const ControlPoint& cp) const
{
    if (cp.Index() == 0)
        return IndexOfPointWith(inputs, cp);
    return cp.Index() == cp.GetSpline()->ControlPointCount() - 1 ? IndexOfPointWith(outputs, cp) : -1;
}

void TrackRefBase::SetSplineVisibility(int level)
{
    for (const Ref<TrackRefSpline>& spline : Splines()) {
        // Level 0 shows curves with all their details, level 1 the curves alone, and level 2 shows
        // them just while selected.
        spline->m_ShowControlPoints = spline->m_ShowOrientation = spline->m_ShowConnections = level == 0;
        spline->m_Visibility = level < MaxSplineVisibility ? GizmoVisibility::Always : GizmoVisibility::Selected;
    }
}

}  // namespace grumm
