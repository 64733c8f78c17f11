#pragma once

#include "engine/render/MeshData.h"

namespace engine {

namespace gl {
class MeshBuffers;
}

// A shape that renderers share. One in a model is loaded as "<model>#<mesh>"; a plain one is authored in place, as
// `m_Mesh: {m_Shape: Quad}`.
class Mesh final : public Asset {
    TYPE(Mesh, Asset);

public:
    explicit Mesh(MeshData shape = {});
    ~Mesh() override;

    const MeshData& Data() const { return m_Shape; }
    // Call it anew for each change: the bounds and the graphics device then follow by themselves.
    MeshData& Edit();

    int VertexCount() const { return static_cast<int>(m_Shape.positions.size()); }
    int SubMeshCount() const { return static_cast<int>(m_Shape.subMeshes.size()); }

    const Bounds& GetBounds() const;
    // Holds until the next Edit.
    void SetBounds(const Bounds& bounds) { m_Bounds = bounds; }
    // Differs from its last reading when the mesh was edited since.
    uint32_t Version() const { return m_Version; }

    // For the renderer: its buffers, brought up to date.
    gl::MeshBuffers& OnDevice();

private:
    MeshData m_Shape;
    mutable std::optional<Bounds> m_Bounds;
    uint32_t m_Version = 1;
    uint32_t m_VersionOnDevice = 0;
    std::unique_ptr<gl::MeshBuffers> m_OnDevice;
};

}  // namespace engine
