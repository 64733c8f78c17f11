/*
 * Tests boxes against what a camera can see, with places reckoned relative to the eye. The
 * constructor takes six planes out of the view-projection matrix, and Sees holds the bent box
 * against them. SeesClosely then also compares it with the box around the frustum's corners, which
 * Around works out once and keeps.
 */
#include "engine/render/Frustum.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// What lies exactly in a clip plane is seen, however the sums round.
constexpr float kSlack = 1e-4f;

}  // namespace

Frustum::Frustum(const Mat4& viewProjection, Vec3 eye, const Bend& bend)
    : m_ViewProjection(viewProjection), m_Eye(eye), m_Bend(bend)
{
    const Mat4 rows = glm::transpose(viewProjection);
    m_Planes = {rows[3] + rows[2], rows[3] + rows[0], rows[3] - rows[0],
                rows[3] + rows[1], rows[3] - rows[1], rows[3] - rows[2]};
}

bool Frustum::Sees(const Bounds& bounds) const
{
    const Bounds covered = m_Bend.Cover(bounds, m_Eye);
    const Vec3 center = covered.center - m_Eye;
    return std::ranges::all_of(m_Planes, [&](const Vec4& plane) {
        // The last term is how far the box reaches along the plane's normal. For the plane (1, 0,
        // 0, 5) and a centre at x = -6, an extent of 2 gives 1, which is seen; 0.5 gives -0.5,
        // which is not.
        return Dot(Vec3(plane), center) + plane.w + Dot(glm::abs(Vec3(plane)), covered.extents) >= -kSlack;
    });
}

bool Frustum::SeesClosely(const Bounds& bounds) const
{
    if (!Sees(bounds))
        return false;
    const Bounds covered = m_Bend.Cover(bounds, m_Eye);
    const Bounds& around = Around();
    const Vec3 gap = glm::abs(covered.center - m_Eye - around.center) - covered.extents - around.extents;
    return glm::all(glm::lessThanEqual(gap, Vec3(kSlack)));
}

// Without corners to be had (a projection that cannot be inverted), it is everywhere.
const Bounds& Frustum::Around() const
{
    if (m_Around)
        return *m_Around;
    // Stays as the answer if a corner below fails. Its infinite extents make each gap minus
    // infinity, so SeesClosely then answers as Sees does.
    m_Around = Bounds(kZero, Vec3(std::numeric_limits<float>::infinity()));
    const Mat4 inverse = glm::inverse(m_ViewProjection);
    Bounds around;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 point = inverse * Vec4(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1, 1);
        const Vec3 place = Vec3(point) / point.w;
        if (!(std::abs(point.w) > 1e-12f) || !std::isfinite(place.x) || !std::isfinite(place.y) ||
            !std::isfinite(place.z))
            return *m_Around;
        if (corner == 0)
            around = {place, kZero};
        else
            around.Encapsulate(place);
    }
    m_Around = around;
    return *m_Around;
}

}  // namespace engine
