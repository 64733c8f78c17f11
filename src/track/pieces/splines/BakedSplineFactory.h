#pragma once

#include "track/pieces/splines/IBakedSpline.h"

namespace grumm {

// Bakes splines: a straight one into a BakedLine, any other into a BakedSpline.
namespace BakedSplineFactory {

// The bend, in degrees, that still counts as straight.
inline constexpr float kStraightTolerance = 0.01f;
inline Static<bool> disableStraightLines;

// A kit spline is always baked at its own granularity, whatever is passed.
BakedSplinePtr Create(KitSpline& source, int granularity = -1);
BakedSplinePtr Create(KitSpline& source, const Mat4& transform, int granularity = -1);
// The rotations are none, or one for each position. The granularity is 1 or more.
BakedSplinePtr Create(std::span<const Vec3> controlPointPositions, std::span<const Quat> controlPointRotations,
                      int granularity);

}  // namespace BakedSplineFactory

// Whether neither the polyline nor the rotations along it bend by more than the tolerance, in degrees.
namespace Spline_IsStraightLine {

// What lies across a smooth join counts too.
bool IsStraightLine(KitSpline& spl, float angleTolerance);
// Two points are straight whatever their rotations.
bool IsStraightLine(std::span<const Vec3> pos, std::span<const Quat> rot, float angleTolerance);

}  // namespace Spline_IsStraightLine

}  // namespace grumm
