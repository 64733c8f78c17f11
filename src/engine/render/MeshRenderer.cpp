/*
 * Turns a mesh and its pose into bounds for culling and entries in a camera's draw list, one for
 * each sub-mesh. The plain renderer caches its world bounds by the versions of pose and mesh. The
 * skinned one works from its bones each time, and falls back to the plain path when bones, bind
 * poses or the mesh itself are missing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

namespace engine {

DESCRIBE(MeshRenderer)
{
    FIELD(m_Mesh);
}

DESCRIBE(SkinnedMeshRenderer)
{
    FIELD(m_Bones);
    FIELD(m_RootBone);
}

void MeshRenderer::SetSharedMesh(const Ref<Mesh>& mesh)
{
    m_Mesh = mesh;
    // Another mesh may have the same version number as the old one. Versions start at 1, so 0
    // forces the bounds to be worked out anew.
    m_BoundsMeshVersion = 0;
}

Bounds MeshRenderer::WorldBounds() const
{
    const Transform& pose = GetTransform();
    const Mesh* mesh = m_Mesh.Get();
    if (!mesh)
        return {pose.Position(), kZero};
    if (m_BoundsPoseVersion != pose.PoseVersion() || m_BoundsMeshVersion != mesh->Version()) {
        m_BoundsPoseVersion = pose.PoseVersion();
        m_BoundsMeshVersion = mesh->Version();
        m_WorldBounds = mesh->GetBounds().Transformed(pose.LocalToWorld());
    }
    return m_WorldBounds;
}

void MeshRenderer::Submit(DrawList& list)
{
    const Bounds bounds = WorldBounds();
    // Without a mesh the bounds are just a point, so the mesh is tested before anything reads it.
    if (!m_Mesh || list.IsTooSmall(bounds))
        return;
    for (int slot = 0; slot < m_Mesh->SubMeshCount(); ++slot)
        list.AddMesh(*m_Mesh, slot, MaterialToDraw(slot), GetTransform().LocalToWorld(), bounds.center);
}

bool SkinnedMeshRenderer::IsSkinned() const
{
    return SharedMesh() && !m_Bones.empty() && !SharedMesh()->BindPoses().empty();
}

const Transform& SkinnedMeshRenderer::BoneAt(size_t index) const
{
    // Covers both an empty slot and a list shorter than the bind poses, so callers can count by
    // bind poses alone.
    if (index < m_Bones.size() && m_Bones[index])
        return *m_Bones[index];
    return m_RootBone ? *m_RootBone : GetTransform();
}

Bounds SkinnedMeshRenderer::WorldBounds() const
{
    if (!IsSkinned())
        return MeshRenderer::WorldBounds();
    const Mesh& mesh = *SharedMesh();
    const std::vector<Mat4>& bindPoses = mesh.BindPoses();
    const auto movedBy = [&](size_t bone) {
        // Read from right to left: from the mesh's space to the bone's, then to the world by the
        // bone's present pose.
        return mesh.GetBounds().Transformed(BoneAt(bone).LocalToWorld() * bindPoses[bone]);
    };
    // IsSkinned has made sure that there is at least one bind pose.
    Bounds bounds = movedBy(0);
    for (size_t bone = 1; bone < bindPoses.size(); ++bone)
        bounds.Encapsulate(movedBy(bone));
    return bounds;
}

void SkinnedMeshRenderer::Submit(DrawList& list)
{
    if (!IsSkinned())
        return MeshRenderer::Submit(list);
    Mesh& mesh = *SharedMesh();
    const std::vector<Mat4>& bindPoses = mesh.BindPoses();
    list.BeginSkeleton();
    // Bones past the first 64 are not sent, though WorldBounds still counts them.
    for (size_t i = 0; i < std::min(bindPoses.size(), kMaxBones); ++i)
        list.AddBone(BoneAt(i).LocalToWorld(), bindPoses[i]);
    for (int slot = 0; slot < mesh.SubMeshCount(); ++slot)
        list.AddSkinnedMesh(mesh, slot, MaterialToDraw(slot), BoneAt(0).LocalToWorld());
}

}  // namespace engine
