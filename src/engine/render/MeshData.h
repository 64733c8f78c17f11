#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

// The bones that move a vertex. The weights add up to 1.
struct BoneWeights {
    std::array<uint8_t, 4> bones{};
    Vec4 weights{1, 0, 0, 0};
};

// Triangles. Each channel but the positions may be empty; without normals a mesh is not lit.
struct MeshData {
    // Three indices a triangle, clockwise seen from its front.
    using Indices = std::vector<uint32_t>;

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color32> colors;
    std::vector<BoneWeights> skin;
    std::vector<Mat4> bindPoses;     // for each bone, from the mesh's space to that bone's
    std::vector<Indices> subMeshes;  // one for each material slot

    // One unit across, around the origin. The quad faces -Z.
    static MeshData Quad();
    static MeshData Cube();
    static MeshData Sphere(int rings = 12);

    // Empties it, but keeps the memory and the number of sub-meshes.
    void Clear();
    // Adds the two triangles of four vertices that run clockwise from `first`.
    void AddQuad(uint32_t first, size_t subMesh = 0);
    // Smooth wherever triangles share a vertex.
    void RecalculateNormals();
    Bounds CalculateBounds() const;
};

// Authored as Quad, Cube or Sphere.
template <>
struct FieldTraits<MeshData> {
    static void Load(MeshData& data, const Json& source, Loader& loader);
    static Json Inspect(const MeshData& data);
};

}  // namespace engine
