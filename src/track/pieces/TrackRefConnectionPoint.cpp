/*
 * Pairs an output with an input and joins their alignment and lane splines. The pairing is held on
 * both sides through `other`, so ConnectTo and Disconnect change the two points together. The
 * control points carry the joins themselves, and the splines are reached through them.
 */
#include "track/pieces/TrackRefConnectionPoint.h"

#include "track/pieces/ConnectionPointList.h"
#include "track/pieces/TrackRefBase.h"

namespace grumm {
namespace {

constexpr float kLaneSpacingMargin = 0.005f;

Ref<TrackRefSpline> SplineOf(const Ref<ControlPoint>& point)
{
    return point ? point->GetSpline().As<TrackRefSpline>() : nullptr;
}

float SpacingBefore(const TrackRefConnectionPoint& point, int lane)
{
    return Distance(point.laneCPs[lane - 1]->Position(), point.laneCPs[lane]->Position());
}

}  // namespace

DESCRIBE(TrackRefConnectionPoint)
{
    FIELD(connectionId);
    FIELD(direction);
    FIELD(alignmentSplineCP);
    FIELD(laneCPs);
    FIELD(other);
    FIELD(owner);
}

bool TrackRefConnectionPoint::AreConnectionsSymetrical(const TrackRefConnectionPoint& output,
                                                       const TrackRefConnectionPoint& input)
{
    if (output.direction != TrackConnectionDirection::Output || input.direction != TrackConnectionDirection::Input ||
        output.laneCount() != input.laneCount())
        return false;
    for (int lane = 1; lane < output.laneCount(); ++lane) {
        if (!Approximately(SpacingBefore(output, lane), SpacingBefore(input, lane), kLaneSpacingMargin))
            return false;
    }
    return true;
}

// The direction must be set before the id, because SetConnectionId renames the object from both.
void TrackRefConnectionPoint::Setup(const Ref<TrackRefBase>& newOwner, TrackConnectionDirection dir, int id)
{
    owner = newOwner;
    direction = dir;
    SetConnectionId(id);
}

void TrackRefConnectionPoint::SetConnectionId(int id)
{
    connectionId = id;
    UpdateName();
}

void TrackRefConnectionPoint::UpdateName()
{
    GetObject().SetName(ConnectionPointList::NameOf(direction, connectionId));
}

Ref<TrackRefSpline> TrackRefConnectionPoint::GetAlignment() const
{
    return SplineOf(alignmentSplineCP);
}

Ref<TrackRefSpline> TrackRefConnectionPoint::GetLane(int index) const
{
    return SplineOf(laneCPs.at(index));
}

void TrackRefConnectionPoint::ConnectTo(TrackRefConnectionPoint& input, JoinSync syncMode, JoinHeading headingMode)
{
    // Both sides let go first, so that a former partner does not keep pointing here. If the two
    // were already joined to each other, the second call finds nothing to do.
    Disconnect();
    input.Disconnect();
    other = input;
    input.other = this;
    alignmentSplineCP->ConnectTo(*input.alignmentSplineCP, syncMode, headingMode);
    // With three lanes against two, lanes 0 and 1 are joined and lane 2 is left alone.
    for (int lane = 0; lane < std::min(laneCount(), input.laneCount()); ++lane)
        laneCPs[lane]->ConnectTo(*input.laneCPs[lane], syncMode, headingMode);
}

void TrackRefConnectionPoint::Disconnect()
{
    if (!other)
        return;
    // Either side may call this; the joins are undone from the output's control points in both
    // cases.
    const TrackRefConnectionPoint& output = direction == TrackConnectionDirection::Output ? *this : *other;
    output.alignmentSplineCP->Disconnect();
    for (const Ref<ControlPoint>& lane : output.laneCPs)
        lane->Disconnect();
    // The partner's link is cleared first, since it can be reached only through `other`.
    other->other = nullptr;
    other = nullptr;
}

void TrackRefConnectionPoint::OrientEndCPsToCurve()
{
    // An input holds the start of its splines, tf 0, and an output their end, tf 1.
    const auto orient = [tf =
                             direction == TrackConnectionDirection::Input ? 0.0f : 1.0f](const Ref<ControlPoint>& end) {
        if (end)
            end->GetTransform().SetRotation(end->GetSpline()->GetOrientationFast(tf));
    };
    orient(alignmentSplineCP);
    std::ranges::for_each(laneCPs, orient);
}

Ref<TrackRefBase> TrackRefConnectionPoint::RestrictToOwnerArgument(bool restrictToThisTrack) const
{
    return restrictToThisTrack && owner->trackRefType() == TrackRefBase::TrackRefType::Instance ? owner : nullptr;
}

}  // namespace grumm
