#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

// Draws a mesh at its object's pose, each sub-mesh with the material of that slot. Renderers that share a mesh and a
// solid material are drawn in one call.
class MeshRenderer : public Renderer {
    TYPE(MeshRenderer, Renderer);

public:
    const Ref<Mesh>& SharedMesh() const { return m_Mesh; }
    void SetSharedMesh(const Ref<Mesh>& mesh);

    Bounds WorldBounds() const override;
    void Submit(DrawList& list) override;

private:
    Ref<Mesh> m_Mesh;

    mutable Bounds m_WorldBounds;
    mutable uint32_t m_BoundsPoseVersion = 0;
    mutable uint32_t m_BoundsMeshVersion = 0;
};

// A mesh that follows bones. They can be any transforms, in the order of the mesh's bind poses; an empty slot follows
// the root bone. Without bones it is drawn as a plain mesh.
class SkinnedMeshRenderer final : public MeshRenderer {
    TYPE(SkinnedMeshRenderer, MeshRenderer);

public:
    static constexpr size_t kMaxBones = 64;

    const std::vector<Ref<Transform>>& Bones() const { return m_Bones; }
    void SetBones(std::vector<Ref<Transform>> bones) { m_Bones = std::move(bones); }
    const Ref<Transform>& RootBone() const { return m_RootBone; }
    void SetRootBone(const Ref<Transform>& bone) { m_RootBone = bone; }

    // Generous: around the whole mesh as each of the bones would move it.
    Bounds WorldBounds() const override;
    void Submit(DrawList& list) override;

private:
    bool IsSkinned() const;
    const Transform& BoneAt(size_t index) const;

    std::vector<Ref<Transform>> m_Bones;
    Ref<Transform> m_RootBone;
};

}  // namespace engine
