/*
 * Small components that deal with meshes. MeshBoundsExtender replaces the size of a mesh's bounds
 * and draws the result as a wire box, and MeshDestroyer ties the life of a mesh to its own.
 */
#include "base/scene/MeshComponents.h"

#include "engine/render/DebugLines.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace grumm {

DESCRIBE(MeshBoundsExtender)
{
    FIELD(sizeOverride);
}

void MeshBoundsExtender::OnCreated()
{
    const Ref<Mesh> mesh = ExtendedMesh();
    // Only the size changes, the centre stays. The mesh is the shared one, so other renderers
    // using it get these bounds too.
    mesh->SetBounds({mesh->GetBounds().center, sizeOverride});
    DebugLines::Gizmos().Subscribe(this, [this] { DrawGizmo(false); });
}

void MeshBoundsExtender::DrawGizmo(bool selected) const
{
    // The box is given in the mesh's local space, and the matrix places it in the world.
    DebugLines::WireBox({ExtendedMesh()->GetBounds().center, sizeOverride}, GetTransform().LocalToWorld(),
                        selected ? Color::Cyan() : Color::Blue());
}

Ref<Mesh> MeshBoundsExtender::ExtendedMesh() const
{
    return GetComponent<MeshRenderer>()->SharedMesh();
}

DESCRIBE(MeshDestroyer)
{
    FIELD(meshToDestroy);
}

void MeshDestroyer::OnDestroyed()
{
    Destroy(meshToDestroy);
}

DESCRIBE(ProxyTemplate)
{
    FIELD(m_Template);
}

}  // namespace grumm
