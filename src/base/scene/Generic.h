#pragma once

#include "Prelude.h"

#include <string>

// Everyday changes to the hierarchy. A scene object, its transform or any of its components will do for an `Any`.
namespace grumm::Generic {

using Any = Ref<ScenePart>;

// Makes the object a child of the parent, at the parent's own pose.
void ObjectAttach(const Any& object, const Any& parent);
void ObjectLocalReset(const Any& object);
// To the world's origin, unturned, at a local scale of one.
void ObjectReset(const Any& object);

// Sets the layer of the object and of all below it, active or not.
void ForceLayer(const Any& object, int layer);

// The parent has no children when this returns; they last, inactive, until the end of the frame. An empty parent is
// ignored, here and in the next two.
void DestroyChildren(const Any& parent);
void DestroyImmediateChildren(const Any& parent);
// Sets the active flag of the direct children.
void HideChildren(const Any& parent, bool show);

// "A/B/C"
std::string SceneObjectPath(const Any& object);

// The replacement takes the name, the local pose and the children of `start`, which is destroyed.
void ReplaceSceneObject(const Any& start, const Any& replacement);

}  // namespace grumm::Generic
