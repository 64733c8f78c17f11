/*
 * Changes poses, layers and parentage of objects in the scene hierarchy. The functions that act on
 * direct children share ForChildrenBackwards, which skips an empty parent; the others need a valid
 * object. Both ways of destroying children first pass each child through Detach, which hides it
 * and takes it out of the hierarchy.
 */
#include "base/scene/Generic.h"

#include <ranges>

namespace grumm::Generic {

namespace {

// The action's hooks may destroy children that are still to come.
template <class Action>
void ForChildrenBackwards(const Any& parent, Action action)
{
    if (!parent)
        return;
    // The loop runs over a copy, because the actions may take children out of the live list. A
    // child destroyed on the way leaves its reference empty and is skipped.
    const std::vector<Ref<Transform>> children = parent->GetTransform().Children().Snapshot();
    for (const Ref<Transform>& child : children | std::views::reverse) {
        if (child)
            action(*child);
    }
}

Ref<SceneObject> Detach(Transform& child)
{
    const Ref<SceneObject> object = child.GetObject();
    // Deactivation can run hooks that destroy the object. The reference is therefore tested again
    // before the transform is touched, and the result may be empty.
    object->SetActive(false);
    if (object)
        child.SetParent(nullptr);
    return object;
}

}  // namespace

void ObjectAttach(const Any& object, const Any& parent)
{
    object->GetTransform().SetParent(parent->GetTransform(), Keep::LocalPose);
    // The local pose kept by SetParent is cleared here, which puts the object exactly on its
    // parent.
    ObjectLocalReset(object);
}

void ObjectLocalReset(const Any& object)
{
    object->GetTransform().SetLocalPose(kZero, kNoRotation, kOne);
}

void ObjectReset(const Any& object)
{
    Transform& transform = object->GetTransform();
    // The scale is set relative to the parent, but position and rotation in the world, so a scaled
    // parent still affects the size.
    transform.SetLocalScale(kOne);
    transform.SetPositionAndRotation(kZero, kNoRotation);
}

void ForceLayer(const Any& object, int layer)
{
    // The object itself comes first, then each child with everything below it.
    object->GetObject().SetLayer(layer);
    for (Transform& child : object->GetTransform().Children())
        ForceLayer(child, layer);
}

void DestroyChildren(const Any& parent)
{
    ForChildrenBackwards(parent, [](Transform& child) { Destroy(Detach(child)); });
}

void DestroyImmediateChildren(const Any& parent)
{
    ForChildrenBackwards(parent, [](Transform& child) { DestroyNow(Detach(child)); });
}

void HideChildren(const Any& parent, bool show)
{
    ForChildrenBackwards(parent, [show](Transform& child) { child.GetObject().SetActive(show); });
}

std::string SceneObjectPath(const Any& object)
{
    return object->GetObject().Path();
}

void ReplaceSceneObject(const Any& start, const Any& replacement)
{
    const Transform& from = start->GetTransform();
    Transform& to = replacement->GetTransform();
    to.GetObject().SetName(from.Name());
    to.SetLocalPose(from.LocalPosition(), from.LocalRotation(), from.LocalScale());
    // The children move before `start` is destroyed, so that they are no longer below it by then.
    ForChildrenBackwards(start, [&to](Transform& child) { child.SetParent(to); });
    Destroy(start->GetObject());
}

}  // namespace grumm::Generic
