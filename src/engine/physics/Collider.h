#pragma once

#include "engine/Engine.h"
#include "engine/physics/Shape.h"

namespace engine {

// The messages of colliders that meet. To get one, describe a method of that name: `METHOD(OnTriggerEnter);` for
// `void OnTriggerEnter(const Ref<Collider>& other)`. They come in the physics step, to both objects and to those of
// their bodies, when the LayerPairs let the two layers meet. A collider that is switched off leaves without a message.
inline constexpr std::string_view kTriggerEnter = "OnTriggerEnter";
inline constexpr std::string_view kTriggerExit = "OnTriggerExit";
inline constexpr std::string_view kCollisionEnter = "OnCollisionEnter";  // when neither is a trigger

// A volume that casts can hit, on its object's layer. It follows its object's pose and scale, and pushes nothing.
class Collider : public Component {
    TYPE(Collider, Component);

public:
    bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool isTrigger) { m_IsTrigger = isTrigger; }
    Vec3 Center() const { return m_Center; }
    void SetCenter(Vec3 center);

    // Its shape in the world, as seen from `origin`.
    Shape ShapeFrom(Vec3 origin) const;
    Bounds WorldBounds() const;

protected:
    // The shape about its own centre, under a scale that is not negative.
    virtual Shape ScaledShape(Vec3 scale) const = 0;
    void MarkChanged();

    void OnActivated() final;
    void OnDeactivated() final;
    void OnMoved() final { MarkChanged(); }
    void OnLayerChanged() final { MarkChanged(); }

private:
    friend class ColliderSet;

    Vec3 m_Center = kZero;
    bool m_IsTrigger = false;
    int m_Slot = -1;
};

class BoxCollider : public Collider {
    TYPE(BoxCollider, Collider);

public:
    Vec3 Size() const { return m_Size; }
    void SetSize(Vec3 size);

private:
    Shape ScaledShape(Vec3 scale) const override;

    Vec3 m_Size = kOne;
};

// Under an uneven scale it stays a sphere, by the largest.
class SphereCollider : public Collider {
    TYPE(SphereCollider, Collider);

public:
    float Radius() const { return m_Radius; }
    void SetRadius(float radius);

private:
    Shape ScaledShape(Vec3 scale) const override;

    float m_Radius = 0.5f;
};

class CapsuleCollider : public Collider {
    TYPE(CapsuleCollider, Collider);

public:
    ENUM(Axis, X, Y, Z);

    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    // From tip to tip.
    float Height() const { return m_Height; }
    void SetHeight(float height);

private:
    Shape ScaledShape(Vec3 scale) const override;

    float m_Radius = 0.5f;
    float m_Height = 2;
    Axis m_Axis = Axis::Y;
};

}  // namespace engine
