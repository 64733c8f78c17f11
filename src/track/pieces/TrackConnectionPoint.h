#pragma once

#include "track/pieces/TrackRefConnectionPoint.h"

namespace grumm {

// An entry or exit of a piece. Once the piece is built, its object has the connection's pose and moves with the piece.
class TrackConnectionPoint : public Component {
    TYPE(TrackConnectionPoint, Component);

public:
    void Setup(const Ref<TrackBase>& track, TrackConnectionDirection dir, int id);
    int connectionId() const { return _connectionId; }
    void SetConnectionId(int id);
    void UpdateName();

    // These link and unlink both sides. TrackBase's operations also see to the splines.
    void ConnectTo(TrackConnectionPoint& target);
    void Disconnect();
    bool HasConnection() const { return bool(other); }

    // The same connection of the piece's instance. These throw std::out_of_range while there is none.
    TrackRefConnectionPoint& GetRefConnectionPoint() const;
    int laneCount() const { return GetRefConnectionPoint().laneCount(); }
    Ref<TrackRefSpline> GetAlignSplineSpline() const { return GetRefConnectionPoint().GetAlignment(); }
    Ref<TrackRefSpline> GetLaneSpline(int laneIndex) const { return GetRefConnectionPoint().GetLane(laneIndex); }
    void UpdatePosition();

    Ref<TrackBase> parentTrack;
    Ref<TrackConnectionPoint> other;
    TrackConnectionDirection direction = TrackConnectionDirection::Input;

private:
    int _connectionId = 0;
};

using TrackConnectionPoints = std::vector<Ref<TrackConnectionPoint>>;

}  // namespace grumm
