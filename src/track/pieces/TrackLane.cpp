/*
 * Moves a cursor along a lane and across the joins between pieces, held as a lane and a tf on it.
 * The lane's baked spline turns distances into tfs and back, so SetLane has to come before any
 * movement. The lane ahead is found through a join and kept in `nextLane` until EnterNextLane
 * takes it over.
 */
#include "track/pieces/TrackLane.h"

#include "track/pieces/TrackBase.h"

namespace grumm {
namespace {

BakedSplinePtr BakedCopyOf(TrackRefSpline& lane)
{
    return lane.GetTrackInstance()->GetCachedSpline(lane);
}

}  // namespace

void TrackLane::SetLane(const Ref<TrackRefSpline>& newLane)
{
    if (_lane == newLane)
        return;
    _laneBaked = newLane ? BakedCopyOf(*newLane) : nullptr;
    _lane = newLane;
}

void TrackLane::GetConnectedLane()
{
    const Ref<ControlPoint> last = Spline_GetLastControlPoint::GetLastControlPoint(*_lane);
    if (!last || !last->JoinedTo())
        return;
    nextLane = last->JoinedTo()->GetSpline().As<TrackRefSpline>();
    nextLaneStartingPosition = last->JoinedTo()->LocalFToTF(0);
}

bool TrackLane::FindNextLane()
{
    if (!nextLane)
        GetConnectedLane();
    return bool(nextLane);
}

void TrackLane::EnterNextLane(float tfBeyondJoin)
{
    // Emptying `nextLane` makes the next FindNextLane look beyond the lane just entered.
    SetLane(std::exchange(nextLane, nullptr));
    lanePosition = nextLaneStartingPosition + tfBeyondJoin;
}

void TrackLane::AdvancePosition(float distance)
{
    // From here `distance` counts from the lane's start. At 8 m on a 10 m lane, advancing 5 m
    // gives 13, so 3 m carry over.
    distance += _laneBaked->TFToDistance(lanePosition);
    while (distance > _lane->Length()) {
        if (!FindNextLane()) {
            lanePosition = 1;
            return;
        }
        distance -= _lane->Length();
        EnterNextLane(0);
        distance += _laneBaked->TFToDistance(lanePosition);
    }
    lanePosition = _laneBaked->DistanceToTF(distance);
}

float TrackLane::FindClosestLanePosition(Vec3 position)
{
    float tf;
    const Vec3 onLane = _laneBaked->GetNearestPointOnApproximation(position, tf);
    if (!nextLane || (tf < 1 && nextLaneStartingPosition > 0))
        return tf;
    float nextTf;
    const Vec3 onNext = BakedCopyOf(*nextLane)->GetNearestPointOnApproximation(position, nextTf);
    return SqrMagnitude(onLane - position) < SqrMagnitude(onNext - position) ? tf : nextTf + 1;
}

void TrackLane::UpdateClosestPosition(Vec3 position)
{
    if (!_lane || !_lane->IsInitialized())
        return;
    // `nextLane` equals `_lane` when SetLane was given the lane ahead, so it is looked up again.
    if (!nextLane || nextLane == _lane)
        GetConnectedLane();
    lanePosition = FindClosestLanePosition(position);
    if (lanePosition > 1) {
        EnterNextLane(lanePosition - 1);
        GetConnectedLane();
    }
}

Vec3 TrackLane::GetPosition(float lookAhead)
{
    const float tf = lanePosition + lookAhead / _lane->Length();
    if (tf <= 1 || !FindNextLane())
        return _laneBaked->Interpolate(tf);
    // The surplus tf is rescaled by length: 1.2 on a 10 m lane is 2 m over, or 0.1 of a 20 m lane.
    return BakedCopyOf(*nextLane)->Interpolate(nextLaneStartingPosition +
                                               (tf - 1) * _lane->Length() / nextLane->Length());
}

Ref<TrackNode> TrackLane::GetTrackNode() const
{
    return GetTrack()->parentNode;
}

}  // namespace grumm
