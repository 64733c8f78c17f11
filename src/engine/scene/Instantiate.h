#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {

// Makes deep copies of hierarchies. The Instantiate functions below are the usual way in.
class Copier {
public:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };

    // Gives the copy's counterpart of `original`. Without `worldPose` the copy has the original's local pose.
    static ScenePart& Instantiate(ScenePart& original, Transform* parent, const Pose* worldPose);
    // A copy that is a template of its own, under the original's name.
    static SceneObject& CopyAsTemplate(SceneObject& original);
    // Gives the bare object `target` the pose, components and children of `original`. It keeps its own name.
    static void CopyInto(SceneObject& target, SceneObject& original);

private:
    class Counterparts;

    static void CopyShape(SceneObject& target, SceneObject& original, Counterparts& counterparts);
};

// Copies a template or a live object, with everything below it and the present values of all described fields, into the
// scene, and names it "<name>(Clone)". References that point inside the original point inside the copy; others stay.
// Given a component, it copies that component's object and gives the copy's component. The creation hooks of an active
// copy have run when the call returns. Throws for an empty Ref.
template <std::derived_from<ScenePart> T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<Transform>& parent = {})
{
    return static_cast<T&>(Copier::Instantiate(*original, parent.Get(), nullptr));
}

// As above, at a world pose.
template <std::derived_from<ScenePart> T>
Ref<T> Instantiate(const Ref<T>& original, const Vec3& position, const Quat& rotation,
                   const Ref<Transform>& parent = {})
{
    const Copier::Pose pose{position, rotation};
    return static_cast<T&>(Copier::Instantiate(*original, parent.Get(), &pose));
}

}  // namespace engine
