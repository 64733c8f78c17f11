/*
 * Links connection points in pairs by letting each side point at the other, and finds the
 * counterpart in the piece's instance. The id serves as the index into the instance's list for the
 * same direction, so it must match the point's place.
 */
#include "track/pieces/TrackConnectionPoint.h"

#include "track/pieces/ConnectionPointList.h"
#include "track/pieces/TrackBase.h"

namespace grumm {

DESCRIBE(TrackConnectionPoint)
{
    FIELD(parentTrack);
    FIELD(_connectionId);
    FIELD(other);
    FIELD(direction);
}

void TrackConnectionPoint::Setup(const Ref<TrackBase>& track, TrackConnectionDirection dir, int id)
{
    parentTrack = track;
    direction = dir;
    SetConnectionId(id);
}

void TrackConnectionPoint::SetConnectionId(int id)
{
    _connectionId = id;
    UpdateName();
}

void TrackConnectionPoint::UpdateName()
{
    GetObject().SetName(ConnectionPointList::NameOf(direction, _connectionId));
}

void TrackConnectionPoint::ConnectTo(TrackConnectionPoint& target)
{
    other = target;
    target.other = this;
}

void TrackConnectionPoint::Disconnect()
{
    // The partner's side is cleared first, while `other` still leads to it.
    if (other)
        other->other = nullptr;
    other = nullptr;
}

TrackRefConnectionPoint& TrackConnectionPoint::GetRefConnectionPoint() const
{
    if (!parentTrack->HasInstance())
        throw std::out_of_range("The track piece " + parentTrack->Name() + " is not built");
    // An id beyond the instance's connections throws std::out_of_range as well.
    return *parentTrack->instance()->GetConnections(direction).at(_connectionId);
}

void TrackConnectionPoint::UpdatePosition()
{
    GetTransform().SetPosition(GetRefConnectionPoint().alignmentSplineCP->Position());
}

}  // namespace grumm
