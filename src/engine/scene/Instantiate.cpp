/*
 * Copies a hierarchy in two passes. CopyShape builds the objects and components and records which
 * copy belongs to which original; CopyFields then copies the described fields and maps references
 * through these pairs. The passes can't be merged, because a field may refer to something that
 * comes later in the hierarchy. Instantiate then places the finished copy and brings it to life,
 * while CopyAsTemplate leaves it a template.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/Fields.h"
#include "engine/core/Scratch.h"

namespace engine {

// Which copy stands for which original.
class Copier::Counterparts final : public RefMapper {
public:
    void Add(Object& original, Object& copy) { m_Pairs.push_back({&original, &copy}); }
    // Components get a second list because only their fields are copied through their type;
    // CopyShape copies objects and transforms by hand.
    void AddComponent(Component& original, Component& copy)
    {
        Add(original, copy);
        m_Components.push_back({&original, &copy});
    }

    // The binary search needs the order that CopyFields establishes, so it must not be called
    // earlier. An object outside the copied hierarchy has no pair and maps to itself.
    Object& Map(Object& original) override
    {
        const auto found = std::ranges::lower_bound(m_Pairs, &original, {}, &Pair::original);
        return found != m_Pairs.end() && found->original == &original ? *found->copy : original;
    }

    // For when every object and component has its counterpart, so that references can be mapped.
    void CopyFields()
    {
        std::ranges::sort(m_Pairs, {}, &Pair::original);
        for (const Pair& pair : m_Components) {
            pair.original->GetType().CopyFields(static_cast<Record*>(pair.copy), static_cast<Record*>(pair.original),
                                                *this);
        }
        // A loop of its own, so that each OnLoaded finds the fields of all the other copies filled
        // in.
        for (const Pair& pair : m_Components)
            Guarded(pair.copy, [&] { pair.copy->OnLoaded(); });
    }

private:
    struct Pair {
        Object* original;
        Object* copy;
    };

    Scratch<Pair> m_Pairs;
    Scratch<Pair> m_Components;
};

void Copier::CopyShape(SceneObject& target, SceneObject& original, Counterparts& counterparts)
{
    const Transform& pose = original.m_Transform;
    target.m_Transform.SetLocalPose(pose.LocalPosition(), pose.LocalRotation(), pose.LocalScale());
    // Written straight to the members, so no hook runs. For an instantiated copy, the activity
    // follows from m_IsActiveSelf once it joins the scene.
    target.m_Tag = original.m_Tag;
    target.m_Layer = original.m_Layer;
    target.m_IsActiveSelf = original.m_IsActiveSelf;
    counterparts.Add(original, target);
    counterparts.Add(original.m_Transform, target.m_Transform);

    target.m_Components.reserve(original.m_Components.size());
    for (const std::unique_ptr<Component>& component : original.m_Components)
        counterparts.AddComponent(*component, *target.AddComponent(component->GetType()));
    for (Transform& child : pose.Children())
        CopyShape(*SceneObject::Create(child.Name(), target.m_Transform), child.GetObject(), counterparts);
}

void Copier::CopyInto(SceneObject& target, SceneObject& original)
{
    Counterparts counterparts;
    CopyShape(target, original, counterparts);
    counterparts.CopyFields();
}

SceneObject& Copier::CopyAsTemplate(SceneObject& original)
{
    SceneObject& copy = *SceneObject::CreateTemplate(original.Name());
    CopyInto(copy, original);
    return copy;
}

// The copy is put together as a template, so that no hook sees it half made.
ScenePart& Copier::Instantiate(ScenePart& original, Transform* parent, const Pose* worldPose)
{
    SceneObject& copy = *SceneObject::CreateTemplate(original.Name() + "(Clone)");
    Counterparts counterparts;
    CopyShape(copy, original.GetObject(), counterparts);
    counterparts.CopyFields();

    // The copy has no parent yet, so the pose set here is its local pose and must be given in the
    // parent's space. With an unrotated, unscaled parent at x = 10, a world x of 12 becomes 2,
    // which is 12 again after MoveUnder.
    if (worldPose) {
        copy.m_Transform.SetPositionAndRotation(
            parent ? parent->InverseTransformPoint(worldPose->position) : worldPose->position,
            parent ? glm::conjugate(parent->Rotation()) * worldPose->rotation : worldPose->rotation);
    }
    if (parent)
        copy.MoveUnder(parent);
    else
        SceneObject::EnterScene(std::array{&copy});
    // `original` may be an object, a transform or a component: CopyShape has paired all three
    // kinds.
    return static_cast<ScenePart&>(counterparts.Map(original));
}

}  // namespace engine
