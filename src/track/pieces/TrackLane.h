#pragma once

#include "track/pieces/TrackRefSpline.h"

namespace grumm {

class TrackNode;

// A cursor that follows one lane from piece to piece. Its pieces must be built.
class TrackLane {
public:
    const Ref<TrackRefSpline>& lane() const { return _lane; }
    void SetLane(const Ref<TrackRefSpline>& newLane);
    const BakedSplinePtr& laneBaked() const { return _laneBaked; }

    // Finds `nextLane` by the join that the lane's last control point made.
    void GetConnectedLane();
    // In metres. It stops at a dead end.
    void AdvancePosition(float distance);
    // The nearest tf; above 1 when that lies on the next lane.
    float FindClosestLanePosition(Vec3 position);
    void UpdateClosestPosition(Vec3 position);

    Vec3 GetPosition(float lookAhead);
    Vec3 GetTangent() const { return _lane ? _laneBaked->GetTangentFast(lanePosition) : kZero; }
    Quat GetOrientation() const { return _lane ? _laneBaked->GetOrientationFast(lanePosition) : kNoRotation; }
    Ref<TrackBase> GetTrack() const { return _lane->GetTrackInstance(); }
    Ref<TrackNode> GetTrackNode() const;

    // All positions are tfs.
    float lanePosition = 0;
    float laneStartingPosition = 0;
    Ref<TrackRefSpline> nextLane;
    float nextLaneStartingPosition = 0;

private:
    bool FindNextLane();
    void EnterNextLane(float tfBeyondJoin);

    Ref<TrackRefSpline> _lane;
    BakedSplinePtr _laneBaked;
};

}  // namespace grumm
