#include "engine/render/Frustum.h"

namespace engine {
namespace {

// What lies exactly in a clip plane is seen, however the sums round.
constexpr float kSlack = 1e-4f;

}  // namespace

Frustum::Frustum(const Mat4& viewProjection, Vec3 eye, const Bend& bend) : m_Eye(eye), m_Bend(bend)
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
        return Dot(Vec3(plane), center) + plane.w + Dot(glm::abs(Vec3(plane)), covered.extents) >= -kSlack;
    });
}

}  // namespace engine
