#pragma once

#include "Prelude.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
}  // namespace engine

namespace grumm {

FLAGS(EncapsulateFlags, MeshFilters = 1, Colliders = 2);

// The box around the parts of a model. With no parts it is an empty box at the origin.
namespace SceneObject_Bounds {

// In the space that `worldToBounds` leads to. A renderer without a mesh is logged and left out.
engine::Bounds MeshBounds(std::span<const Ref<MeshRenderer>> filters, const Mat4& worldToBounds);
engine::Bounds ColliderBounds(std::span<const Ref<BoxCollider>> colliders, const Mat4& worldToBounds);

// In the world, around the plain meshes or the colliders of the object and of all below it.
engine::Bounds Bounds(const Ref<ScenePart>& object, EncapsulateFlags flags, bool includeInactive);

}  // namespace SceneObject_Bounds

}  // namespace grumm
