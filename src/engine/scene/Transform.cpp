/*
 * Keeps the pose of scene objects and their links in the hierarchy. The local pose is what is
 * stored; the world values are a cache that the setters mark stale through MarkMoved and that
 * Resolve fills on the next read, ancestors first. Everything below a stale transform is stale
 * too, which lets the marking stop early. Siblings form a doubly linked list, and SetParent
 * adjusts the pose but leaves the move itself to the scene object.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Describe.h"
#include "engine/core/Format.h"
#include "engine/math/Rotation.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// A scale of zero cannot be undone; that axis gives zero.
Vec3 Unscaled(const Vec3& vector, const Vec3& scale)
{
    const auto divide = [](float value, float by) { return by == 0 ? 0 : value / by; };
    return {divide(vector.x, scale.x), divide(vector.y, scale.y), divide(vector.z, scale.z)};
}

}  // namespace

DESCRIBE(Transform) {}

Vec3 Transform::LocalEulerAngles() const
{
    return ToEuler(m_LocalRotation);
}

void Transform::SetLocalPosition(const Vec3& position)
{
    // The exchange returns the old value, to be compared with the new one now in the member. An
    // equal value marks nothing, so no hook is called and PoseVersion does not rise.
    if (std::exchange(m_LocalPosition, position) != m_LocalPosition)
        MarkMoved();
}

void Transform::SetLocalRotation(const Quat& rotation)
{
    if (std::exchange(m_LocalRotation, rotation) != m_LocalRotation)
        MarkMoved();
}

void Transform::SetLocalScale(const Vec3& scale)
{
    if (std::exchange(m_LocalScale, scale) != m_LocalScale)
        MarkMoved();
}

void Transform::SetLocalEulerAngles(const Vec3& degrees)
{
    SetLocalRotation(FromEuler(degrees));
}

void Transform::SetLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale)
{
    SetLocalPosition(position);
    SetLocalRotation(rotation);
    SetLocalScale(scale);
}

Vec3 Transform::EulerAngles() const
{
    return ToEuler(Rotation());
}

void Transform::SetPosition(const Vec3& position)
{
    // Under an unturned parent at (10, 0, 0) with scale 2, the world point (14, 0, 0) becomes the
    // local (2, 0, 0), from (14 - 10) / 2.
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

// Normalised, so that turning by a little in every frame does not add up to a stretch.
void Transform::SetRotation(const Quat& rotation)
{
    SetLocalRotation(Normalized(m_Parent ? Inverse(m_Parent->Rotation()) * rotation : rotation));
}

void Transform::SetEulerAngles(const Vec3& degrees)
{
    SetRotation(FromEuler(degrees));
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::Rotate(const Vec3& axis, float degrees)
{
    // Multiplied on the right, the turn is about the object's own axis; on the left it would be
    // about the parent's.
    SetLocalRotation(Normalized(m_LocalRotation * AngleAxis(degrees, axis)));
}

void Transform::LookAt(const Vec3& point, const Vec3& up)
{
    // From its own position there is no direction to look in, so the rotation stays as it is.
    if (point != Position())
        SetRotation(LookRotation(point - Position(), up));
}

Mat4 Transform::WorldToLocal() const
{
    return glm::inverse(LocalToWorld());
}

Vec3 Transform::InverseTransformPoint(const Vec3& point) const
{
    // Undoes the poses from the topmost parent down, each in the reverse order of Resolve:
    // position, rotation, scale. No matrix is inverted, so an axis with scale zero gives zero here
    // as well.
    const Vec3 inParent = m_Parent ? m_Parent->InverseTransformPoint(point) : point;
    return Unscaled(Inverse(m_LocalRotation) * (inParent - m_LocalPosition), m_LocalScale);
}

Vec3 Transform::InverseTransformVector(const Vec3& vector) const
{
    const Vec3 inParent = m_Parent ? m_Parent->InverseTransformVector(vector) : vector;
    return Unscaled(Inverse(m_LocalRotation) * inParent, m_LocalScale);
}

void Transform::Resolve() const
{
    const glm::mat3 axes = glm::mat3_cast(m_LocalRotation);
    // The columns are the turned axes, each stretched by its scale, then the position. Without
    // rotation, scale 2 and position (5, 0, 0) take the point (1, 0, 0) to (7, 0, 0).
    m_LocalToWorld = Mat4(Vec4(axes[0] * m_LocalScale.x, 0), Vec4(axes[1] * m_LocalScale.y, 0),
                          Vec4(axes[2] * m_LocalScale.z, 0), Vec4(m_LocalPosition, 1));
    m_WorldRotation = m_LocalRotation;
    m_WorldScale = m_LocalScale;
    if (m_Parent) {
        const Transform& parent = m_Parent->Resolved();
        m_LocalToWorld = parent.m_LocalToWorld * m_LocalToWorld;
        m_WorldRotation = parent.m_WorldRotation * m_WorldRotation;
        m_WorldScale *= parent.m_WorldScale;
    }
    ++m_PoseVersion;
    m_IsStale = false;
}

void Transform::MarkMoved()
{
    // Already stale means that all below is stale too. Several moves in a row therefore call a
    // component's OnMoved at most once, until a read makes the world values fresh again.
    if (std::exchange(m_IsStale, true))
        return;
    if (m_HasMoveWatcher) {
        for (const std::unique_ptr<Component>& component : GetObject().Components()) {
            if (component->m_IsHooked && component->Overrides(Hook::Moved))
                component->CallHook(&Component::OnMoved);
        }
    }
    for (Transform& child : m_Children)
        child.MarkMoved();
}

Transform& Transform::Root()
{
    return m_Parent ? m_Parent->Root() : *this;
}

void Transform::SetParent(const Ref<Transform>& parent, Keep keep)
{
    Transform* const newParent = parent.Get();
    if (newParent == m_Parent || !IsAlive())
        return;
    // IsChildOf is true for the transform itself, so this refuses that as well. A ring of parents
    // would make Resolve and Root recurse without end.
    if (newParent && newParent->IsChildOf(*this))
        throw std::logic_error(Format("{0} cannot go under itself", GetObject().Path()));

    // The three values are worked out before the first setter runs, since each depends on the
    // local pose that the setters change.
    if (keep == Keep::WorldPose && newParent)
        SetLocalPose(newParent->InverseTransformPoint(Position()),
                     Normalized(Inverse(newParent->Rotation()) * Rotation()),
                     Unscaled(WorldScale(), newParent->WorldScale()));
    else if (keep == Keep::WorldPose)
        SetLocalPose(Position(), Rotation(), WorldScale());
    GetObject().MoveUnder(newParent);
}

bool Transform::IsChildOf(const Transform& other) const
{
    return this == &other || (m_Parent && m_Parent->IsChildOf(other));
}

Transform& Transform::Child(int index) const
{
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range(Format("{0} has no child {1}", GetObject().Path(), index));
    Transform* child = m_Children.m_First;
    while (index-- > 0)
        child = child->m_Next;
    return *child;
}

int Transform::SiblingIndex() const
{
    int index = 0;
    for (const Transform* earlier = m_Previous; earlier; earlier = earlier->m_Previous)
        ++index;
    return index;
}

void Transform::SetSiblingIndex(int index)
{
    Siblings* const siblings = m_Siblings;
    if (!siblings)
        return;
    // Taken out first, so that the index counts the others: in A B C D, moving A to 2 puts it
    // before D, giving B C A D. An index below 0 means first, one past the end means last.
    Unlink();
    Transform* next = siblings->m_First;
    while (next && index-- > 0)
        next = next->m_Next;
    Link(*siblings, next);
}

Ref<Transform> Transform::Find(std::string_view path) const
{
    const size_t slash = path.find('/');
    for (Transform& child : m_Children) {
        if (child.Name() != path.substr(0, slash))
            continue;
        if (slash == path.npos)
            return child;
        // When the rest of the path is not found here the loop goes on, as a later child may have
        // the same name.
        if (const Ref<Transform> found = child.Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

Ref<Transform> Transform::FindDescendant(std::string_view name) const
{
    for (Transform& child : m_Children) {
        if (child.Name() == name)
            return child;
        if (const Ref<Transform> found = child.FindDescendant(name))
            return found;
    }
    return nullptr;
}

void Transform::Link(Siblings& siblings, Transform* before)
{
    // Enters the list only; m_Parent is left to the caller. A null `before` means the end of the
    // list.
    m_Siblings = &siblings;
    m_Next = before;
    m_Previous = before ? before->m_Previous : siblings.m_Last;
    (m_Previous ? m_Previous->m_Next : siblings.m_First) = this;
    (m_Next ? m_Next->m_Previous : siblings.m_Last) = this;
    ++siblings.m_Count;
}

void Transform::Unlink()
{
    (m_Previous ? m_Previous->m_Next : m_Siblings->m_First) = m_Next;
    (m_Next ? m_Next->m_Previous : m_Siblings->m_Last) = m_Previous;
    --m_Siblings->m_Count;
    m_Siblings = nullptr;
    m_Previous = m_Next = nullptr;
}

void Transform::EndLife()
{
    // GetTransform dereferences its pointer for as long as the object is in use, so a transform
    // may not go alone.
    throw std::logic_error(Format("The transform of {0} can only be destroyed with its object", GetObject().Path()));
}

std::vector<Ref<Transform>> Transform::Siblings::Snapshot() const
{
    std::vector<Ref<Transform>> transforms;
    transforms.reserve(m_Count);
    for (Transform& transform : *this)
        transforms.emplace_back(transform);
    return transforms;
}

}  // namespace engine
