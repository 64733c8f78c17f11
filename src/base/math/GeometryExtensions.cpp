/*
 * Helpers that build on one another: the plane test for a box takes its corners and asks whether
 * they all lie on one side. Moving a box goes through a matrix, and reading a rotation back out of
 * a matrix works from its diagonal. Nothing here keeps state.
 */
#include "base/math/GeometryExtensions.h"

namespace grumm {

std::array<Vec3, 8> Bounds_ToPoints::ToPoints(const Bounds& box)
{
    std::array<Vec3, 8> corners;
    // The low three bits of the index pick the maximum for x, y and z: 5 is binary 101, which
    // gives maximum x, minimum y and maximum z.
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = glm::mix(box.Min(), box.Max(), glm::bvec3(i & 1, i & 2, i & 4));
    return corners;
}

Bounds Bounds_ToPoints::Scale(const Bounds& box, Vec3 scale, Vec3 pivot)
{
    return {pivot + scale * (box.center - pivot), scale * box.Size()};
}

Bounds Bounds_Rotate::Rotate(const Bounds& box, Quat rotation, Vec3 pivot)
{
    // The box is first moved so that the pivot lies at the origin; the matrix then turns it there
    // and moves it back by the pivot.
    return Bounds(box.center - pivot, box.Size()).Transformed(ComposeMatrix(pivot, rotation, kOne));
}

Bounds Bounds_Rotate::Tranform(const Bounds& box, const Mat4& matrix)
{
    return box.Transformed(matrix);
}

bool Plane_SameSideArray::SameSide(const Plane& plane, std::span<const Vec3> points)
{
    // An empty span gives true, and points[0] is then not read.
    return std::ranges::all_of(points,
                               [&](Vec3 point) { return plane.IsInFront(point) == plane.IsInFront(points[0]); });
}

bool Plane_IntersectsBounds::IntersectsBounds(const Plane& plane, const Bounds& box)
{
    // A box that touches the plane from the front intersects it, since corners on the plane count
    // as behind; one that touches it from behind does not.
    return !Plane_SameSideArray::SameSide(plane, Bounds_ToPoints::ToPoints(box));
}

// The trace method: the largest component comes from the diagonal, and the other three from that.
Quat Matrix44_GetRotation::GetRotation(const Mat4& matrix)
{
    // glm stores matrices by column, so the indices are swapped here to read as row and column.
    const auto m = [&](int row, int column) { return matrix[column][row]; };
    const float trace = m(0, 0) + m(1, 1) + m(2, 2);
    if (trace > 0) {
        // This is four times w. The identity has a trace of 3, so s is 4 and w is 1.
        const float s = 2 * std::sqrt(trace + 1);
        return QuatFromXyzw((m(2, 1) - m(1, 2)) / s, (m(0, 2) - m(2, 0)) / s, (m(1, 0) - m(0, 1)) / s, s / 4);
    }
    // Starting from the largest diagonal entry keeps s, the divisor below, away from zero for a
    // rotation. A half turn about x has the diagonal 1, -1, -1: i is 0, s is 4, x is 1 and w is 0.
    const int i = m(0, 0) > m(1, 1) && m(0, 0) > m(2, 2) ? 0 : (m(1, 1) > m(2, 2) ? 1 : 2);
    const int j = (i + 1) % 3;
    const int k = (i + 2) % 3;
    const float s = 2 * std::sqrt(1 + m(i, i) - m(j, j) - m(k, k));
    Vec3 axis{0};
    axis[i] = s / 4;
    axis[j] = (m(i, j) + m(j, i)) / s;
    axis[k] = (m(i, k) + m(k, i)) / s;
    return {(m(k, j) - m(j, k)) / s, axis};
}

float Matrix44_GetRotation::MaxDiff(Quat a, Quat b)
{
    const Quat turn = Inverse(a) * b;
    // No turn is the quaternion 0, 0, 0, 1, so w is measured from 1.
    return std::max({std::abs(turn.x), std::abs(turn.y), std::abs(turn.z), std::abs(turn.w - 1)});
}

}  // namespace grumm
