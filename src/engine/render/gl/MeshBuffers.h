#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/gl/MeshClusters.h"
#include "engine/render/gl/Name.h"

namespace engine::gl {

class Context;

// A mesh on the graphics device.
class MeshBuffers {
public:
    // False when an index lies beyond the vertices; nothing is drawn of such a sub-mesh.
    bool Upload(const MeshData& data);
    // Reads back what the last sound Upload sent into `data`: the sub-meshes, and those of the channels that it had.
    // Bones and weights are not read back.
    void Download(MeshData& data, bool hasNormals, bool hasUvs, bool hasColors);

    DrawList::Range IndicesOf(int subMesh) const { return m_SubMeshes.at(subMesh); }
    // A large sub-mesh of a mesh that is not edited after its first upload is in clusters, the rest none.
    const MeshClusters& ClustersOf(int subMesh) const;
    // Binds it, to be drawn with the instances from `firstInstance` on in that buffer.
    void Bind(unsigned instanceBuffer, size_t firstInstance);
    // Draws one copy of the bound mesh's sub-mesh, of its clusters only those marked in `shows` (as its clusters'
    // Choose marks them), through `into`, and binds its own indices again; false, and nothing drawn, where its
    // indices cannot be read.
    struct SeenIndices {
        Name<Kind::Buffer> buffer;
        size_t room = 0;  // in bytes
    };
    bool DrawChosen(int subMesh, std::span<const uint8_t> shows, SeenIndices& into, Context& context);

private:
    void UploadVertices(const MeshData& data, unsigned usage);
    bool UploadIndices(const MeshData& data, unsigned usage);

    Name<Kind::VertexArray> m_Layout;
    Name<Kind::Buffer> m_Vertices;
    Name<Kind::Buffer> m_Indices;
    std::vector<DrawList::Range> m_SubMeshes;
    std::vector<MeshClusters> m_Clusters;  // of each sub-mesh
    size_t m_VertexCount = 0;
};

}  // namespace engine::gl
