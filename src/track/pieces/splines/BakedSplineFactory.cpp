/*
 * Decides whether a spline is close enough to straight to be kept as two points and one rotation,
 * and bakes it accordingly. The test walks neighbouring points and rotations and stops at the
 * first bend above the tolerance; for a kit spline it also looks across smooth joins at the ends.
 * Create() then keeps just the first and last points, or hands everything to the curved form. A
 * shared switch forces the curved form.
 */
#include "track/pieces/splines/BakedSplineFactory.h"

#include "base/math/GeometryExtensions.h"
#include "track/pieces/splines/BakedLine.h"
#include "track/pieces/splines/BakedSpline.h"

namespace grumm {
namespace {

// Both take a way to read the nth point.
bool PositionsBend(size_t count, auto position, float tolerance)
{
    // A turn needs two legs, so fewer than three points never bend. Each turn is judged alone: ten
    // turns of 0.009 degrees pass a tolerance of 0.01, though they add up to 0.09.
    for (size_t i = 2; i < count; ++i) {
        if (Angle(position(i - 1) - position(i - 2), position(i) - position(i - 1)) > tolerance)
            return true;
    }
    return false;
}

bool RotationsBend(size_t count, auto rotation, float tolerance)
{
    for (size_t i = 1; i < count; ++i) {
        // Nearly equal rotations pass before their angle is measured, so rounding there cannot
        // count as a bend.
        if (!Approximately(rotation(i - 1), rotation(i)) && Angle(rotation(i - 1), rotation(i)) > tolerance)
            return true;
    }
    return false;
}

bool BendsAtJoin(const ControlPoint& end, float tolerance)
{
    // Compares the leg into the end point with the leg out of it. The neighbours are read only if
    // the join is smooth.
    return end.HasSmoothJoin() &&
           Angle(end.Position() - end.PreviousPosition(), end.NextPosition() - end.Position()) > tolerance;
}

}  // namespace

bool Spline_IsStraightLine::IsStraightLine(KitSpline& spl, float angleTolerance)
{
    const std::vector<Ref<ControlPoint>>& points = spl.ControlPoints();
    const auto position = [&](size_t i) { return points[i]->GetTransform().LocalPosition(); };
    const auto rotation = [&](size_t i) { return points[i]->GetTransform().LocalRotation(); };
    // The size check must come first, as front() and back() need a list that is not empty.
    return points.size() >= 2 && !BendsAtJoin(*points.front(), angleTolerance) &&
           !BendsAtJoin(*points.back(), angleTolerance) && !PositionsBend(points.size(), position, angleTolerance) &&
           !RotationsBend(points.size(), rotation, angleTolerance);
}

bool Spline_IsStraightLine::IsStraightLine(std::span<const Vec3> pos, std::span<const Quat> rot, float angleTolerance)
{
    // One point or none is not straight, so Create() leaves it to BakedSpline; a line needs two
    // ends.
    if (pos.size() <= 2)
        return pos.size() == 2;
    const auto position = [&](size_t i) { return pos[i]; };
    const auto rotation = [&](size_t i) { return rot[i]; };
    return !PositionsBend(pos.size(), position, angleTolerance) && !RotationsBend(rot.size(), rotation, angleTolerance);
}

namespace BakedSplineFactory {

using Spline_IsStraightLine::IsStraightLine;

BakedSplinePtr Create(KitSpline& source, int granularity)
{
    return Create(source, Mat4(1), granularity);
}

BakedSplinePtr Create(KitSpline& source, const Mat4& transform, int granularity)
{
    if (*disableStraightLines || !IsStraightLine(source, kStraightTolerance))
        return std::make_shared<BakedSpline>(source, transform, granularity);
    const ControlPoint& first = *source.ControlPoints().front();
    const ControlPoint& last = *source.ControlPoints().back();
    return std::make_shared<BakedLine>(source.Name(), MultiplyPoint(transform, first.Position()),
                                       MultiplyPoint(transform, last.Position()),
                                       Normalized(Matrix44_GetRotation::GetRotation(transform)) * first.Rotation());
}

BakedSplinePtr Create(std::span<const Vec3> controlPointPositions, std::span<const Quat> controlPointRotations,
                      int granularity)
{
    if (*disableStraightLines || !IsStraightLine(controlPointPositions, controlPointRotations, kStraightTolerance))
        return std::make_shared<BakedSpline>(controlPointPositions, controlPointRotations, granularity);
    // Only the first rotation is kept. Beyond two points the test has found neighbouring rotations
    // within tolerance; for two it does not compare them.
    return std::make_shared<BakedLine>("", controlPointPositions.front(), controlPointPositions.back(),
                                       controlPointRotations.empty() ? kNoRotation : controlPointRotations.front());
}

}  // namespace BakedSplineFactory

}  // namespace grumm
