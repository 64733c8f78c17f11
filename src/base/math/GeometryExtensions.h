#pragma once

#include "Prelude.h"

// Operations on boxes, planes, matrices and rotations.
namespace grumm {

namespace Bounds_ToPoints {

// The corners, with x varying fastest, then y, then z.
std::array<Vec3, 8> ToPoints(const Bounds& box);
// A negative scale gives a negative extent.
Bounds Scale(const Bounds& box, Vec3 scale, Vec3 pivot);

}  // namespace Bounds_ToPoints

// The smallest box along the axes that holds the moved corners.
namespace Bounds_Rotate {

Bounds Rotate(const Bounds& box, Quat rotation, Vec3 pivot);
Bounds Tranform(const Bounds& box, const Mat4& matrix);

}  // namespace Bounds_Rotate

namespace Plane_SameSideArray {

// A point on the plane counts as behind it.
bool SameSide(const Plane& plane, std::span<const Vec3> points);

}  // namespace Plane_SameSideArray

namespace Plane_IntersectsBounds {

bool IntersectsBounds(const Plane& plane, const Bounds& box);

}  // namespace Plane_IntersectsBounds

namespace Matrix44_GetRotation {

// The MaxDiff below which two rotations count as one.
inline constexpr float ErrorThreshold = 0.00001f;

// Not normalised: a matrix with scale gives a quaternion that is not of unit length.
Quat GetRotation(const Mat4& matrix);
// The largest component by which the turn from `a` to `b` differs from none.
float MaxDiff(Quat a, Quat b);

}  // namespace Matrix44_GetRotation

namespace Vector3Utilities {

using engine::SignedAngle;

}  // namespace Vector3Utilities

namespace QuaternionExtenstions {

inline Quat MirrorXYPlane(Quat q)
{
    return QuatFromXyzw(q.x, q.y, -q.z, -q.w);
}

inline Quat MirrorYZPlane(Quat q)
{
    return QuatFromXyzw(-q.x, q.y, q.z, -q.w);
}

inline Quat MirrorXZPlane(Quat q)
{
    return QuatFromXyzw(q.x, -q.y, q.z, -q.w);
}

}  // namespace QuaternionExtenstions

}  // namespace grumm
