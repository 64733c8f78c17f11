#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// What stays as it is when an object gets a new parent.
enum class Keep { WorldPose, LocalPose };

// A scene object's pose and its place in the hierarchy. Every object has exactly one. World values are worked out when
// they are read, and an object at rest gives the same ones bit for bit.
class Transform final : public Component {
    TYPE(Transform, Component);

public:
    // Objects that share a parent, in order. Do not re-parent or destroy them at once while walking it.
    class Siblings {
    public:
        struct Iterator {
            Transform* at;

            Transform& operator*() const { return *at; }
            void operator++() { at = at->m_Next; }
            bool operator==(const Iterator&) const = default;
        };

        Iterator begin() const { return {m_First}; }
        Iterator end() const { return {nullptr}; }
        int Count() const { return m_Count; }
        // A list that stays as it is, for a loop that changes the hierarchy.
        std::vector<Ref<Transform>> Snapshot() const;

    private:
        friend class Transform;

        Transform* m_First = nullptr;
        Transform* m_Last = nullptr;
        int m_Count = 0;
    };

    const Vec3& LocalPosition() const { return m_LocalPosition; }
    const Quat& LocalRotation() const { return m_LocalRotation; }
    const Vec3& LocalScale() const { return m_LocalScale; }
    Vec3 LocalEulerAngles() const;
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    void SetLocalEulerAngles(const Vec3& degrees);
    void SetLocalPose(const Vec3& position, const Quat& rotation, const Vec3& scale);

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    Quat Rotation() const { return Resolved().m_WorldRotation; }
    // The product of the scales above: exact unless a turned object lies under an uneven scale.
    Vec3 WorldScale() const { return Resolved().m_WorldScale; }
    Vec3 EulerAngles() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }

    // Turns about one of the object's own axes.
    void Rotate(const Vec3& axis, float degrees);
    void LookAt(const Vec3& point, const Vec3& up = Vec3(0, 1, 0));

    const Mat4& LocalToWorld() const { return Resolved().m_LocalToWorld; }
    Mat4 WorldToLocal() const;
    // A point takes all of the pose, a vector rotation and scale, a direction only the rotation.
    Vec3 TransformPoint(const Vec3& point) const { return Vec3(LocalToWorld() * Vec4(point, 1)); }
    Vec3 TransformVector(const Vec3& vector) const { return Vec3(LocalToWorld() * Vec4(vector, 0)); }
    Vec3 TransformDirection(const Vec3& direction) const { return Rotation() * direction; }
    Vec3 InverseTransformPoint(const Vec3& point) const;
    Vec3 InverseTransformVector(const Vec3& vector) const;
    Vec3 InverseTransformDirection(const Vec3& direction) const { return glm::conjugate(Rotation()) * direction; }

    // Differs from its last reading when the world pose may have changed since.
    uint32_t PoseVersion() const { return Resolved().m_PoseVersion; }

    Ref<Transform> Parent() const { return m_Parent; }
    Transform& Root();
    // Makes this the last child of `parent`, or an object at the top of the scene. The same parent changes nothing.
    void SetParent(const Ref<Transform>& parent, Keep keep = Keep::WorldPose);
    // True for `other` itself too.
    bool IsChildOf(const Transform& other) const;

    const Siblings& Children() const { return m_Children; }
    int ChildCount() const { return m_Children.Count(); }
    // Throws when there is no such child.
    Transform& Child(int index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // The child of that name, or the object at an "a/b" path below this one; active or not.
    Ref<Transform> Find(std::string_view path) const;
    // The first object of that name at any depth below this one, parents before their children; active or not.
    Ref<Transform> FindDescendant(std::string_view name) const;

private:
    friend class SceneObject;
    friend class ScenePart;

    const Transform& Resolved() const
    {
        if (m_IsStale)
            Resolve();
        return *this;
    }
    void Resolve() const;
    void MarkMoved();
    void Link(Siblings& siblings, Transform* before = nullptr);
    void Unlink();
    void EndLife() override;

    Vec3 m_LocalPosition{0};
    Quat m_LocalRotation{1, 0, 0, 0};
    Vec3 m_LocalScale{1};

    mutable Mat4 m_LocalToWorld{1};
    mutable Quat m_WorldRotation{1, 0, 0, 0};
    mutable Vec3 m_WorldScale{1};
    mutable uint32_t m_PoseVersion = 0;
    mutable bool m_IsStale = true;  // when it is, so is everything below
    bool m_HasMoveWatcher = false;

    Transform* m_Parent = nullptr;
    Siblings* m_Siblings = nullptr;
    Transform* m_Previous = nullptr;
    Transform* m_Next = nullptr;
    Siblings m_Children;
};

}  // namespace engine
