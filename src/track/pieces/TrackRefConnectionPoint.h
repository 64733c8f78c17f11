#pragma once

#include "track/pieces/TrackRefSpline.h"

namespace grumm {

// A piece is entered through its inputs and left through its outputs.
ENUM(TrackConnectionDirection, Input, Output);

inline constexpr std::array kConnectionDirections{TrackConnectionDirection::Input, TrackConnectionDirection::Output};
// The child of a piece or a reference that holds its connection points.
inline constexpr std::string_view kGroupName_ConnectionPoints = "Connection Points";

// An entry or exit of a reference: the ends of one alignment spline and of its lanes.
class TrackRefConnectionPoint : public Component {
    TYPE(TrackRefConnectionPoint, Component);

public:
    // Whether the two have as many lanes, as far apart. Where they lie does not matter.
    static bool AreConnectionsSymetrical(const TrackRefConnectionPoint& output, const TrackRefConnectionPoint& input);
    static bool Approximately(float a, float b, float margin) { return std::abs(a - b) < margin; }

    void Setup(const Ref<TrackRefBase>& newOwner, TrackConnectionDirection dir, int id);
    void SetConnectionId(int id);
    void UpdateName();

    int laneCount() const { return static_cast<int>(laneCPs.size()); }
    // Both are empty where the control point is not set.
    Ref<TrackRefSpline> GetAlignment() const;
    Ref<TrackRefSpline> GetLane(int index) const;

    // Joins the splines of this output to those of an input, in place of the joins that either had. Lanes that only one
    // side has stay dead ends.
    void ConnectTo(TrackRefConnectionPoint& input, JoinSync syncMode, JoinHeading headingMode);
    void Disconnect();
    bool HasConnection() const { return bool(other); }

    void OrientEndCPsToCurve();
    // The owner that a spline search must keep to: none, unless that is asked for and the owner is an instance.
    Ref<TrackRefBase> RestrictToOwnerArgument(bool restrictToThisTrack) const;

    int connectionId = 0;
    TrackConnectionDirection direction = TrackConnectionDirection::Input;
    Ref<ControlPoint> alignmentSplineCP;
    std::vector<Ref<ControlPoint>> laneCPs;
    Ref<TrackRefConnectionPoint> other;
    Ref<TrackRefBase> owner;
};

using TrackRefConnectionPoints = std::vector<Ref<TrackRefConnectionPoint>>;

}  // namespace grumm
