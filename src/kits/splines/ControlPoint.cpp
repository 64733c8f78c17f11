/*
 * Finds a control point's place among its neighbours and keeps the joins between points of
 * different splines. The point that makes a join holds m_JoinedTo and the heading, and the other
 * lists it in m_JoinedBy, so every change has to update both sides. The position queries step
 * along the own spline first and cross a smooth join only where that ends. KitSpline builds its
 * segments from them, while the curve queries here go back to the spline with this point's index
 * as the segment.
 */
#include "kits/splines/ControlPoint.h"

#include "kits/splines/KitSpline.h"

namespace kits {

DESCRIBE(ControlPoint)
{
    FIELD(m_JoinedTo);
    FIELD(m_Heading);
}

void ControlPoint::OnLoaded()
{
    // Only the maker's side of a join is among the described fields, so the list on the other side
    // is rebuilt from it. The search keeps this point from being listed twice.
    if (m_JoinedTo && std::ranges::find(m_JoinedTo->m_JoinedBy, Ref(this)) == m_JoinedTo->m_JoinedBy.end())
        m_JoinedTo->m_JoinedBy.emplace_back(this);
}

Ref<KitSpline> ControlPoint::GetSpline() const
{
    const Ref<Transform> parent = GetTransform().Parent();
    return parent ? parent->GetComponent<KitSpline>() : nullptr;
}

int ControlPoint::Index() const
{
    const Ref<KitSpline> spline = GetSpline();
    if (!spline)
        return -1;
    const std::vector<Ref<ControlPoint>>& points = spline->ControlPoints();
    const auto found = std::ranges::find(points, this, &Ref<ControlPoint>::Get);
    return found == points.end() ? -1 : static_cast<int>(found - points.begin());
}

Ref<ControlPoint> ControlPoint::Previous() const
{
    return Neighbour(-1);
}

Ref<ControlPoint> ControlPoint::Next() const
{
    return Neighbour(1);
}

Ref<ControlPoint> ControlPoint::Neighbour(int step) const
{
    const int index = Index();
    if (index < 0)
        return nullptr;
    KitSpline& spline = *GetSpline();
    const int count = spline.ControlPointCount();
    // Adding the count keeps the remainder from going negative: from point 0 of 4, a step of -1
    // gives 3.
    if (spline.m_IsClosed)
        return spline.PointAt((index + step + count) % count);
    return index + step >= 0 && index + step < count ? &spline.PointAt(index + step) : nullptr;
}

Ref<ControlPoint> ControlPoint::NeighbourAcrossJoin(int step) const
{
    const Ref<ControlPoint> own = Neighbour(step);
    // The step keeps its direction on the other spline, so the curve carries on where the end of
    // one spline meets the start of another.
    return own || !HasSmoothJoin() ? own : Counterpart()->Neighbour(step);
}

Vec3 ControlPoint::PreviousPosition() const
{
    const Ref<ControlPoint> previous = NeighbourAcrossJoin(-1);
    return previous ? previous->Position() : Position();
}

Vec3 ControlPoint::NextPosition() const
{
    const Ref<ControlPoint> next = NeighbourAcrossJoin(1);
    return next ? next->Position() : Position();
}

Vec3 ControlPoint::NextButOnePosition() const
{
    const Ref<ControlPoint> next = NeighbourAcrossJoin(1);
    return next ? next->NextPosition() : Position();
}

float ControlPoint::LocalFToTF(float localF) const
{
    return GetSpline()->LocalFToTF(Index(), localF);
}

Vec3 ControlPoint::Interpolate(float localF) const
{
    return GetSpline()->Interpolate(LocalFToTF(localF));
}

Vec3 ControlPoint::GetTangent(float localF) const
{
    return GetSpline()->GetTangent(LocalFToTF(localF));
}

void ControlPoint::ConnectTo(ControlPoint& other, JoinSync sync, JoinHeading heading)
{
    // Must come before m_JoinedTo changes, or the former partner would go on listing this point.
    Disconnect();
    m_JoinedTo = other;
    m_Heading = heading;
    std::erase(other.m_JoinedBy, nullptr);
    other.m_JoinedBy.emplace_back(this);
    if (sync != JoinSync::None)
        GetTransform().SetPosition(other.Position());
    if (sync == JoinSync::PositionAndRotation)
        GetTransform().SetRotation(other.Rotation());
}

void ControlPoint::Disconnect()
{
    if (m_JoinedTo)
        std::erase(m_JoinedTo->m_JoinedBy, Ref(this));
    m_JoinedTo = nullptr;
}

void ControlPoint::ClearConnections()
{
    Disconnect();
    // Calling Disconnect on the others would erase from m_JoinedBy while this loop walks it, so
    // their side is cleared directly.
    for (const Ref<ControlPoint>& other : m_JoinedBy) {
        if (other)
            other->m_JoinedTo = nullptr;
    }
    m_JoinedBy.clear();
}

Ref<ControlPoint> ControlPoint::Counterpart() const
{
    if (m_JoinedTo)
        return m_JoinedTo;
    const auto first = std::ranges::find_if(m_JoinedBy, [](const Ref<ControlPoint>& other) { return bool(other); });
    return first == m_JoinedBy.end() ? nullptr : *first;
}

std::vector<Ref<ControlPoint>> ControlPoint::Counterparts() const
{
    std::vector<Ref<ControlPoint>> others = m_JoinedBy;
    if (m_JoinedTo)
        others.insert(others.begin(), m_JoinedTo);
    std::erase(others, nullptr);
    return others;
}

bool ControlPoint::HasSmoothJoin() const
{
    const Ref<ControlPoint> other = Counterpart();
    // The heading is stored with whichever point made the join; the other's own m_Heading says
    // nothing about it.
    return other && (m_JoinedTo ? m_Heading : other->m_Heading) == JoinHeading::Smooth;
}

}  // namespace kits
