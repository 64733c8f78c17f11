/*
 * Moves a body by its forces and gravity on each physics step, then pushes its box out of the
 * solid boxes on its layer. Fly runs before Collide, so overlaps are settled in the same step that
 * made them. Contacts are kept for one more step to tell new ones from old.
 */
#include "engine/physics/Body2D.h"

namespace engine {
namespace {

// After everything that steers a body.
constexpr int kOrder = 10000;

}  // namespace

DESCRIBE(Body2D)
{
    FIELD(m_Mass);
    FIELD(m_GravityScale);
    FIELD(m_IsKinematic);
    ORDER(kOrder);
}

void Body2D::OnPhysicsStep()
{
    if (!m_IsKinematic) {
        Fly();
        const Ref<BoxCollider2D> box = GetComponent<BoxCollider2D>();
        if (box && box->IsEnabled() && !box->IsTrigger())
            Collide(*box);
    }
    // Cleared for kinematic bodies too, so a force lasts one step and never piles up.
    m_Force = Vec2(0);
}

void Body2D::Fly()
{
    const float step = Time::FixedDelta();
    // The velocity changes first and the new one moves the body.
    m_Velocity += (m_Force / m_Mass + kGravity * m_GravityScale) * step;
    Transform& pose = GetTransform();
    pose.SetPosition(pose.Position() + Vec3(m_Velocity * step, 0));
    if (m_AngularVelocity != 0)
        pose.Rotate(kForward, m_AngularVelocity * step);
}

void Body2D::Collide(const BoxCollider2D& box)
{
    // Keeps the last contacts for comparison and reuses the other list's storage.
    std::swap(m_Contacts, m_FormerContacts);
    m_Contacts.clear();
    for (BoxCollider2D* other : BoxCollider2D::Active()) {
        if (other == &box || other->IsTrigger() || other->GetObject().Layer() != GetObject().Layer())
            continue;
        // The own bounds are asked for again each time, since a push may have moved the body.
        if (const std::optional<Vec2> normal = PushOut(box.WorldBounds(), other->WorldBounds()))
            m_Contacts.push_back({other, *normal});
    }
    for (const Contact2D& contact : m_Contacts) {
        // A receiver may destroy this body, so IsAlive is asked before each message.
        if (IsAlive() && std::ranges::count(m_FormerContacts, contact.other, &Contact2D::other) == 0)
            SendMessage("OnCollisionEnter2D", contact, Receiver::Optional);
    }
}

std::optional<Vec2> Body2D::PushOut(const Bounds& own, const Bounds& other)
{
    const Vec2 apart(own.center - other.center);
    // The overlap on each axis. Boxes that merely touch have 0 and do not count.
    const Vec2 depth = Vec2(own.extents + other.extents) - glm::abs(apart);
    if (depth.x <= 0 || depth.y <= 0)
        return std::nullopt;

    // Leaves by the shallower side: an overlap of 0.1 by 0.8 is undone by moving 0.1 along x.
    const Vec2 normal = depth.x < depth.y ? Vec2(Sign(apart.x), 0) : Vec2(0, Sign(apart.y));
    GetTransform().SetPosition(GetTransform().Position() + Vec3(normal * depth, 0));
    // Takes away only the speed into the other box: (-3, 2) against normal (1, 0) becomes (0, 2).
    m_Velocity -= normal * std::min(0.0f, Dot(m_Velocity, normal));
    return normal;
}

}  // namespace engine
