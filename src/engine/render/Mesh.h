#pragma once

#include "engine/render/MeshData.h"

namespace engine {

namespace gl {
class MeshBuffers;
}

// A shape that renderers share. One in a model is loaded as "<model>#<mesh>"; a plain one is authored in place, as
// `m_Mesh: {m_Shape: Quad}`. Once on the graphics device, a mesh that no one has read or edited keeps only the device's
// copy of its vertices and triangles (but its bones and weights); reading or editing it brings them back from there, to
// stay. One that can be read again from its file keeps only that way to it until it is first drawn or read.
class Mesh final : public Asset {
    TYPE(Mesh, Asset);

public:
    // Gives the shape as it was first read, or nothing when it can no longer be read.
    using Reader = std::function<std::optional<MeshData>()>;

    explicit Mesh(MeshData shape = {});
    ~Mesh() override;

    // Lets go of the vertices and triangles (but the bones and weights) until they are needed, when `read` gives them
    // again. The counts and bounds stay as the shape has them now.
    void ReadAgainWhenNeeded(Reader read);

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
    // Whether they are still to be read again from their file.
    bool IsInFile() const { return bool(m_Read); }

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
    void Forget();
    bool IsAway() const { return m_IsOnDeviceOnly || m_Read; }
    void BringBack() const;
    void ReadFromFile() const;

    mutable MeshData m_Shape;
    Counts m_Counts;
    mutable bool m_IsOnDeviceOnly = false;
    mutable Reader m_Read;
    // Someone reads or edits it, so it keeps its data.
    mutable bool m_IsRead = false;
    mutable std::optional<Bounds> m_Bounds;
    uint32_t m_Version = 1;
    uint32_t m_VersionOnDevice = 0;
    std::unique_ptr<gl::MeshBuffers> m_OnDevice;
};

}  // namespace engine
