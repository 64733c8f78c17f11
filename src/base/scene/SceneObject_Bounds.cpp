/*
 * Merges the boxes of many parts into a single box. The functions walk their parts, bring the box
 * of each into the common space and add it to a Union. Meshes and box colliders given as lists are
 * transformed from their local space, while the search below an object takes boxes already in
 * world space.
 */
#include "base/scene/SceneObject_Bounds.h"

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace grumm {

namespace {

// Keeps "nothing yet" apart from a real box. Starting from a default box would draw the origin
// into the result: a lone box from 4 to 6 would grow to reach from 0 to 6.
class Union {
public:
    void Add(const Bounds& box)
    {
        if (m_Box)
            m_Box->Encapsulate(box);
        else
            m_Box = box;
    }

    Bounds Box() const { return m_Box.value_or(Bounds()); }

private:
    std::optional<Bounds> m_Box;
};

}  // namespace

Bounds SceneObject_Bounds::MeshBounds(std::span<const Ref<MeshRenderer>> filters, const Mat4& worldToBounds)
{
    Union all;
    for (const Ref<MeshRenderer>& filter : filters) {
        // The matrices apply from right to left: from the mesh to the world, then to the wanted
        // space.
        if (const Ref<Mesh>& mesh = filter->SharedMesh())
            all.Add(mesh->GetBounds().Transformed(worldToBounds * filter->GetTransform().LocalToWorld()));
        else
            Log::Error(Format("Mesh Filter: {0} on {1} has no mesh", filter->GetType().Name(), filter->Name()),
                       &filter->GetObject());
    }
    return all.Box();
}

Bounds SceneObject_Bounds::ColliderBounds(std::span<const Ref<BoxCollider>> colliders, const Mat4& worldToBounds)
{
    Union all;
    for (const Ref<BoxCollider>& collider : colliders) {
        // Needs the engine:: prefix, as plain Bounds would find the function of this namespace.
        const engine::Bounds local(collider->Center(), collider->Size());
        all.Add(local.Transformed(worldToBounds * collider->GetTransform().LocalToWorld()));
    }
    return all.Box();
}

Bounds SceneObject_Bounds::Bounds(const Ref<ScenePart>& object, EncapsulateFlags flags, bool includeInactive)
{
    const Inactive inactive = includeInactive ? Inactive::Include : Inactive::Skip;
    Union all;
    if (HasAny(flags, EncapsulateFlags::MeshFilters)) {
        for (const Ref<MeshRenderer>& renderer : object->GetComponentsInChildren<MeshRenderer>(inactive)) {
            if (!renderer.As<SkinnedMeshRenderer>())
                all.Add(renderer->WorldBounds());
        }
    }
    if (HasAny(flags, EncapsulateFlags::Colliders)) {
        for (const Ref<Collider>& collider : object->GetComponentsInChildren<Collider>(inactive))
            all.Add(collider->WorldBounds());
    }
    return all.Box();
}

}  // namespace grumm
