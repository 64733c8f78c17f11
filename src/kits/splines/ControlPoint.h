#pragma once

#include "Prelude.h"

namespace kits {

class KitSpline;

// Whether the curve's heading blends across a join, or each side ends as if it stood alone.
ENUM(JoinHeading, Sharp, Smooth);
// What the joining point takes from the other when the join is made.
ENUM(JoinSync, None, Position, PositionAndRotation);

// A point that its parent's spline runs through, and the start of the segment that leads to the next. It can make one
// join to a point of another spline, and any number can join it; both sides see a join.
class ControlPoint : public Component {
    TYPE(ControlPoint, Component);

public:
    Vec3 Position() const { return GetTransform().Position(); }
    Quat Rotation() const { return GetTransform().Rotation(); }

    Ref<KitSpline> GetSpline() const;
    // -1 when the spline does not list it.
    int Index() const;
    // The neighbours on its own spline; empty at an open end.
    Ref<ControlPoint> Previous() const;
    Ref<ControlPoint> Next() const;

    // Where the curve comes from and goes to. Beyond an end these follow a smooth join, or else stay at the end.
    Vec3 PreviousPosition() const;
    Vec3 NextPosition() const;
    Vec3 NextButOnePosition() const;

    // On the segment that starts here. The last point of an open spline answers for the spline's end.
    float LocalFToTF(float localF) const;
    Vec3 Interpolate(float localF) const;
    Vec3 GetTangent(float localF) const;

    // Replaces the join that this point made before.
    void ConnectTo(ControlPoint& other, JoinSync sync = JoinSync::None, JoinHeading heading = JoinHeading::Sharp);
    // Removes the join that this point made.
    void Disconnect();
    // Removes those made to it as well.
    void ClearConnections();

    const Ref<ControlPoint>& JoinedTo() const { return m_JoinedTo; }
    std::span<const Ref<ControlPoint>> JoinedBy() const { return m_JoinedBy; }
    // The other side of its own join, or else of the first made to it.
    Ref<ControlPoint> Counterpart() const;
    // Every point that it shares a join with, that of its own join first.
    std::vector<Ref<ControlPoint>> Counterparts() const;
    // Whether the join with Counterpart() is smooth.
    bool HasSmoothJoin() const;

    void OnLoaded() override;

private:
    Ref<ControlPoint> Neighbour(int step) const;
    Ref<ControlPoint> NeighbourAcrossJoin(int step) const;

    Ref<ControlPoint> m_JoinedTo;
    JoinHeading m_Heading = JoinHeading::Sharp;
    std::vector<Ref<ControlPoint>> m_JoinedBy;
};

}  // namespace kits
