/*
 * Evaluates a chain of points as a smooth curve, for positions and rolls alike. Both getters go
 * through Evaluate, which asks GetPoint for four neighbouring points, and GetPoint applies the
 * mode at the ends. World positions depend on OnFrame having given the points their transform.
 */
#include "track/pieces/splines/Spline.h"

namespace grumm {

DESCRIBE(Spline::Point)
{
    FIELD(parentTransform);
    FIELD(positionLocal);
    FIELD(roll);
}

DESCRIBE(Spline)
{
    FIELD(drawInEditor);
    FIELD(mode);
    FIELD(childSpline);
    FIELD(parentSpline);
    FIELD(points);
    FIELD(tension);
}

Vec3 Spline::Point::positionWorld() const
{
    return parentTransform ? parentTransform->TransformPoint(positionLocal) : kZero;
}

// Renews the links each frame, so points added since then get their transform. A parent that no
// longer names this spline as its child is let go.
void Spline::OnFrame()
{
    for (Point& point : points)
        point.parentTransform = GetTransform();
    if (childSpline)
        childSpline->parentSpline = this;
    if (parentSpline && parentSpline->childSpline.Get() != this)
        parentSpline = nullptr;
}

int Spline::GetPointCount() const
{
    return static_cast<int>(points.size()) +
           (mode == Mode::Connected && childSpline ? childSpline->GetPointCount() : 0);
}

const Spline::Point* Spline::GetPoint(int index) const
{
    const int count = static_cast<int>(points.size());
    if (count == 0)
        return nullptr;
    // The remainder keeps the sign of `index`, hence the second one: with 4 points, -1 gives 3,
    // the neighbour that Evaluate needs before the first point.
    if (mode == Mode::Looping)
        return &points[(index % count + count) % count];
    // The child counts from its own first point and applies its own mode.
    if (mode == Mode::Connected && index >= count && childSpline && !childSpline->points.empty())
        return childSpline->GetPoint(index - count);
    return &points[Clamp(index, 0, count - 1)];
}

float Spline::GetPointRoll(int index) const
{
    const Point* point = GetPoint(index);
    return point ? point->roll : 0;
}

template <class T, class Read>
T Spline::Evaluate(float position, Read read) const
{
    // GetPoint is null only without points, so this check lets `at` dereference it.
    if (points.empty())
        return T(0);
    if (const float count = static_cast<float>(GetPointCount()); position >= count)
        position -= count;
    const int index = TruncateToInt(position);
    const float t = position - static_cast<float>(index);
    const auto at = [&](int step) -> T { return std::invoke(read, *GetPoint(index + step)); };
    const T leaving = (at(1) - at(-1)) * (tension / 2);
    const T arriving = (at(2) - at(0)) * (tension / 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Hermite weights. At t = 0 only `at(0)` counts, so the curve passes through its points; at t
    // = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
    return (2 * t3 - 3 * t2 + 1) * at(0) + (t3 - 2 * t2 + t) * leaving + (3 * t2 - 2 * t3) * at(1) +
           (t3 - t2) * arriving;
}

Vec3 Spline::GetPositionWorld(float position) const
{
    return Evaluate<Vec3>(position, &Point::positionWorld);
}

float Spline::GetRoll(float position) const
{
    return Evaluate<float>(position, &Point::roll);
}

float Spline::CalcLength(float subPointSamples) const
{
    if (GetPointCount() < 2)
        return 0;
    float length = 0;
    Vec3 previous = GetPositionWorld(0);
    for (int index = 0; index < GetPointCount(); ++index) {
        for (int step = 0; static_cast<float>(step) < subPointSamples; ++step) {
            const Vec3 point = GetPositionWorld(static_cast<float>(index) + static_cast<float>(step) / subPointSamples);
            length += Distance(std::exchange(previous, point), point);
        }
    }
    return length;
}

}  // namespace grumm
