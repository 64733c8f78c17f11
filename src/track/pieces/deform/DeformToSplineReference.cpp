/*
 * Copies the z extent of the shared mesh on the same object into the repeat range, on creation and
 * each frame while the automatic setting is on, and can draw that range as a box.
 */
#include "track/pieces/deform/DeformToSplineReference.h"

#include "engine/render/DebugLines.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace grumm {

DESCRIBE(DeformToSplineReference)
{
    FIELD(repeatMinZ);
    FIELD(repeatLengthZ);
    FIELD(autoCalculateRepeatBounds);
}

std::optional<Bounds> DeformToSplineReference::MeshBounds() const
{
    const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    return renderer && renderer->SharedMesh() ? std::optional(renderer->SharedMesh()->GetBounds()) : std::nullopt;
}

void DeformToSplineReference::FollowMesh()
{
    if (const std::optional<Bounds> bounds = MeshBounds(); bounds && autoCalculateRepeatBounds) {
        repeatMinZ = bounds->Min().z;
        repeatLengthZ = bounds->Size().z;
    }
}

void DeformToSplineReference::DrawGizmos() const
{
    if (std::optional<Bounds> box = MeshBounds()) {
        // The mesh's x and y stay as they are. A start of 2 and a length of 10 give a half length
        // of 5 and a centre of 7.
        box->extents.z = repeatLengthZ / 2;
        box->center.z = repeatMinZ + box->extents.z;
        DebugLines::WireBox(*box, GetTransform().LocalToWorld());
    }
}

}  // namespace grumm
