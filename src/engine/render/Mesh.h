#pragma once

#include "engine/render/MeshData.h"

namespace engine {

namespace gl {
class MeshBuffers;
}

// A shape that renderers share. One in a model is loaded as "<model>#<mesh>"; a plain one is authored in place, as
// `m_Mesh: {m_Shape: Quad}`. Once on the graphics device, a mesh that no one has read or edited keeps only the device's
// copy of its vertices and triangles (but its bones and weights); reading or editing it brings them back from there, to
// stay.
class Mesh final : public Asset {
    TYPE(Mesh, Asset);

public:
    explicit Mesh(MeshData shape = {});
    ~Mesh() override;

    const MeshData& Data() const;
    // Call it anew for each change: the bounds and the graphics device then follow by themselves.
    MeshData& Edit();

    // These read the shape without bringing it back from the device.
    int VertexCount() const;
    int SubMeshCount() const;
    bool HasColors() const;
    const std::vector<Mat4>& BindPoses() const { return m_Shape.bindPoses; }
    // Whether the vertices and triangles lie only on the device.
    bool IsOnDeviceOnly() const { return m_IsOnDeviceOnly; }

    const Bounds& GetBounds() const;
    // Holds until the next Edit.
    void SetBounds(const Bounds& bounds) { m_Bounds = bounds; }
    // Differs from its last reading when the mesh was edited since.
    uint32_t Version() const { return m_Version; }

    // For the renderer: its buffers, brought up to date.
    gl::MeshBuffers& OnDevice();

private:
    // What a shape left on the device had.
    struct Counts {
        int vertices = 0;
        int subMeshes = 0;
        bool hasNormals = false;
        bool hasUvs = false;
        bool hasColors = false;
    };

    void LeaveOnDevice();
    void BringBack() const;

    mutable MeshData m_Shape;
    Counts m_Counts;
    mutable bool m_IsOnDeviceOnly = false;
    // Someone reads or edits it, so it keeps its data.
    mutable bool m_IsRead = false;
    mutable std::optional<Bounds> m_Bounds;
    uint32_t m_Version = 1;
    uint32_t m_VersionOnDevice = 0;
    std::unique_ptr<gl::MeshBuffers> m_OnDevice;
};

}  // namespace engine
