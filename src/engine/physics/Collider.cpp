/*
 * Turns the settings of each kind of collider into a Shape in the world, and reports changes to
 * the ColliderSet. ShapeFrom has the subclass scale its shape about its own centre, then places
 * and turns that by the object's pose. The setters here end in MarkChanged, since the set keeps
 * bounds that would otherwise go out of date.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/ColliderSet.h"

namespace engine {

DESCRIBE(Collider)
{
    FIELD(m_Center);
    FIELD(m_IsTrigger);
}
DESCRIBE(BoxCollider)
{
    FIELD(m_Size);
}
DESCRIBE(SphereCollider)
{
    FIELD(m_Radius);
}
DESCRIBE(CapsuleCollider)
{
    FIELD(m_Radius);
    FIELD(m_Height);
    FIELD(m_Axis);
}

void Collider::SetCenter(Vec3 center)
{
    m_Center = center;
    MarkChanged();
}

Shape Collider::ShapeFrom(Vec3 origin) const
{
    const Transform& pose = GetTransform();
    Shape shape = ScaledShape(glm::abs(pose.WorldScale()));
    // The large numbers cancel before the small one is added.
    shape.center = (pose.Position() - origin) + pose.TransformVector(m_Center);
    shape.rotation = pose.Rotation();
    return shape;
}

Bounds Collider::WorldBounds() const
{
    const Shape shape = ShapeFrom(kZero);
    return {shape.center, shape.Reach() * 2.0f};
}

void Collider::MarkChanged()
{
    // Without a slot it is not in the set. Activation marks it anyway, so no change is lost.
    if (m_Slot >= 0)
        ColliderSet::Current().MarkChanged(*this);
}

void Collider::OnActivated()
{
    ColliderSet::Current().Add(*this);
}

void Collider::OnDeactivated()
{
    ColliderSet::Current().Remove(*this);
}

void BoxCollider::SetSize(Vec3 size)
{
    m_Size = size;
    MarkChanged();
}

Shape BoxCollider::ScaledShape(Vec3 scale) const
{
    return {.extents = glm::abs(m_Size) * scale * 0.5f};
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    MarkChanged();
}

Shape SphereCollider::ScaledShape(Vec3 scale) const
{
    return {.radius = m_Radius * std::max({scale.x, scale.y, scale.z})};
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    MarkChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    MarkChanged();
}

Shape CapsuleCollider::ScaledShape(Vec3 scale) const
{
    const int axis = static_cast<int>(m_Axis);
    // The other two axes set the thickness: for Y these are Z and X.
    Shape shape{.radius = m_Radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3])};
    // Unscaled, height 2 and radius 0.5 leave 0.5 on each side of the centre. A capsule no taller
    // than it is thick becomes a sphere.
    shape.extents[axis] = std::max(0.0f, m_Height * scale[axis] / 2 - shape.radius);
    return shape;
}

}  // namespace engine
