/*
 * Keeps the switched-on boxes in one shared list, and works out a box's upright bounds and its
 * crossing by a ray from the pose its object has at the time of the call.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {
namespace {

Static<std::vector<BoxCollider2D*>> s_Active;

}  // namespace

DESCRIBE(BoxCollider2D)
{
    FIELD(m_Size);
    FIELD(m_Offset);
    FIELD(m_IsTrigger);
}

std::span<BoxCollider2D* const> BoxCollider2D::Active()
{
    return *s_Active;
}

Bounds BoxCollider2D::WorldBounds() const
{
    return Bounds(Vec3(m_Offset, 0), Vec3(m_Size, 0)).Transformed(GetTransform().LocalToWorld());
}

std::optional<float> BoxCollider2D::Raycast(const Ray& ray) const
{
    const Transform& pose = GetTransform();
    const Vec3 center = pose.TransformPoint(Vec3(m_Offset, 0));
    const std::optional<float> distance = Plane(pose.Forward(), center).Raycast(ray);
    if (!distance)
        return std::nullopt;
    const Vec2 offCenter = glm::abs(Vec2(pose.InverseTransformDirection(ray.PointAt(*distance) - center)));
    // The size takes the world scale: a width of 2 under a scale of 3 reaches 3 to each side. A
    // point right on the edge misses.
    const Vec2 half = glm::abs(m_Size * Vec2(pose.WorldScale())) * 0.5f;
    return offCenter.x < half.x && offCenter.y < half.y ? distance : std::nullopt;
}

void BoxCollider2D::OnActivated()
{
    s_Active->push_back(this);
}

void BoxCollider2D::OnDeactivated()
{
    // Leaves the others in order of activation.
    std::erase(*s_Active, this);
}

}  // namespace engine
