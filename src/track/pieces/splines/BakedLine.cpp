/*
 * Answers spline queries for one straight segment from its two end points, with the direction, up
 * vector and length worked out once in the constructor.
 */
#include "track/pieces/splines/BakedLine.h"

#include "engine/render/DebugLines.h"

namespace grumm {

BakedLine::BakedLine(std::string lineName, Vec3 pos0, Vec3 pos1, Quat rotation)
    : pos{pos0, pos1}, rot(rotation), tangent(Normalized(pos1 - pos0)), up(rotation * kUp),
      m_Length(Distance(pos0, pos1))
{
    name = std::move(lineName);
}

float BakedLine::GetNearestPointTFCatmulRom(Vec3 p, Vec3& approximationPosition) const
{
    const Vec3 along = pos[1] - pos[0];
    // The projection over the squared length is already the fraction: with `along` at (10, 0, 0),
    // a point 4 along gives 40 / 100 = 0.4.
    const float tf = InverseLerp(0, SqrMagnitude(along), Dot(p - pos[0], along));
    approximationPosition = Interpolate(tf);
    return tf;
}

Bounds BakedLine::GetBounds(const Mat4& transform) const
{
    const Vec3 a = MultiplyPoint(transform, pos[0]);
    const Vec3 b = MultiplyPoint(transform, pos[1]);
    // A transform can swap which end is lower on an axis, so the corners are sorted again.
    return Bounds::FromMinMax(glm::min(a, b), glm::max(a, b));
}

void BakedLine::DrawGizmos(bool, Color colSpline, int) const
{
    DebugLines::Line(pos[0], pos[1], colSpline);
    for (const Vec3& end : pos) {
        if (ShowControlPoints)
            DebugLines::WireSphere(end, KitSpline::kGizmoPointRadius, colSpline);
        DrawSampleGizmos(end, up, tangent);
    }
}

}  // namespace grumm
