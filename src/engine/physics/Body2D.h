#pragma once

#include "engine/physics/BoxCollider2D.h"

namespace engine {

// The argument of the message `void OnCollisionEnter2D(const Contact2D& contact)`.
struct Contact2D {
    Ref<BoxCollider2D> other;
    Vec2 normal{0};  // out of the other box
};

// Flies, falls and spins in the world's x-y plane, after the hooks of each physics step. With a BoxCollider2D on its
// object it stops against the solid boxes of its layer, all taken as upright, and is told when it meets one.
class Body2D : public Component {
    TYPE(Body2D, Component);

public:
    static constexpr Vec2 kGravity{0, -9.81f};

    Vec2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vec2 velocity) { m_Velocity = velocity; }
    // Degrees a second.
    float AngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(float velocity) { m_AngularVelocity = velocity; }
    // A kinematic body stays where it is put.
    bool IsKinematic() const { return m_IsKinematic; }
    void SetKinematic(bool isKinematic) { m_IsKinematic = isKinematic; }
    // Acts during the next step.
    void AddForce(Vec2 force) { m_Force += force; }

private:
    void OnPhysicsStep() override;
    void Fly();
    void Collide(const BoxCollider2D& box);
    // The direction in which it was pushed, if it had to be.
    std::optional<Vec2> PushOut(const Bounds& own, const Bounds& other);

    float m_Mass = 1;
    float m_GravityScale = 1;
    bool m_IsKinematic = false;

    Vec2 m_Velocity{0};
    Vec2 m_Force{0};
    float m_AngularVelocity = 0;
    std::vector<Contact2D> m_Contacts;
    std::vector<Contact2D> m_FormerContacts;
};

}  // namespace engine
