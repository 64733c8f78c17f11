/*
 * Builds the shapes a mesh can be authored as, and derives normals and bounds for any mesh data.
 * The quad and the cube are put together from the same turned square, while the sphere is a grid
 * of vertices wrapped around the origin. Positions, normals and UVs grow in step, so that one
 * index addresses all three. Loading picks a builder by name and replaces the data whole.
 */
#include "engine/render/MeshData.h"

#include "engine/math/Rotation.h"

namespace engine {
namespace {

// In the order AddQuad expects: clockwise for a viewer who looks along +Z with +X to the right.
// They serve as the UVs too.
constexpr std::array<Vec2, 4> kCorners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

// A unit square that faces -Z from `distance` away from the origin, and is then turned.
void AddFace(MeshData& data, Quat turn, float distance)
{
    // Comes before the vertices are added, while the count is still the index of the first new
    // one.
    data.AddQuad(uint32_t(data.positions.size()));
    for (const Vec2 corner : kCorners) {
        data.positions.push_back(turn * Vec3(corner - 0.5f, -distance));
        data.normals.push_back(turn * kBack);
        data.uvs.push_back(corner);
    }
}

}  // namespace

MeshData MeshData::Quad()
{
    MeshData data;
    AddFace(data, kNoRotation, 0);
    return data;
}

// Faces share no vertices, which keeps the edges hard: 6 faces of 4 vertices make 24. The four
// turns around the up axis give the sides, the two around the right axis the top and bottom.
MeshData MeshData::Cube()
{
    MeshData data;
    for (const Vec3 angles : {kZero, kUp * 90.0f, kUp * 180.0f, kUp * 270.0f, kRight * 90.0f, kLeft * 90.0f})
        AddFace(data, FromEuler(angles), 0.5f);
    return data;
}

// A grid of rings + 1 rows by sides + 1 columns. The last column lies on the first but has u = 1
// instead of 0, so the texture does not run backwards across the seam. With 12 rings there are 24
// sides and 13 * 25 = 325 vertices.
MeshData MeshData::Sphere(int rings)
{
    MeshData data;
    MeshData::Indices& indices = data.subMeshes.emplace_back();
    const uint32_t sides = 2 * rings;
    for (int ring = 0; ring <= rings; ++ring) {
        for (uint32_t side = 0; side <= sides; ++side) {
            const Vec2 uv(float(side) / sides, float(ring) / rings);
            const auto here = uint32_t(data.positions.size());
            data.normals.push_back(FromEuler(90 - 180 * uv.y, -360 * uv.x, 0) * kForward);
            data.positions.push_back(data.normals.back() * 0.5f);
            data.uvs.push_back(uv);
            // The last row and column only close the cells before them and start none. One row on
            // is sides + 1 vertices further.
            if (ring < rings && side < sides)
                indices.insert(indices.end(),
                               {here, here + sides + 1, here + sides + 2, here, here + sides + 2, here + 1});
        }
    }
    return data;
}

void MeshData::Clear()
{
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    skin.clear();
    bindPoses.clear();
    for (Indices& indices : subMeshes)
        indices.clear();
}

void MeshData::AddQuad(uint32_t first, size_t subMesh)
{
    if (subMesh >= subMeshes.size())
        subMeshes.resize(subMesh + 1);
    // With `first` 4 this appends 4, 5, 6 and 4, 6, 7.
    subMeshes[subMesh].insert(subMeshes[subMesh].end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void MeshData::RecalculateNormals()
{
    normals.assign(positions.size(), kZero);
    for (const Indices& indices : subMeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec3 origin = positions.at(indices[i]);
            // Left at its full length, twice the triangle's area, so that large triangles weigh
            // more in a shared vertex's normal. `at` throws on an index beyond the positions,
            // before the normals are written unchecked.
            const Vec3 area = Cross(positions.at(indices[i + 1]) - origin, positions.at(indices[i + 2]) - origin);
            for (size_t corner = i; corner < i + 3; ++corner)
                normals[indices[corner]] += area;
        }
    }
    // A vertex that no triangle uses, or only ones without area, keeps a zero normal, as
    // normalizing it would divide by zero.
    for (Vec3& normal : normals)
        normal = SqrMagnitude(normal) > 0 ? glm::normalize(normal) : kZero;
}

Bounds MeshData::CalculateBounds() const
{
    if (positions.empty())
        return {};
    // Starts from a real vertex, since starting from zero would stretch the bounds to the origin.
    Vec3 min = positions.front();
    Vec3 max = min;
    for (const Vec3& position : positions) {
        min = glm::min(min, position);
        max = glm::max(max, position);
    }
    return Bounds::FromMinMax(min, max);
}

void FieldTraits<MeshData>::Load(MeshData& data, const Json& source, Loader&)
{
    if (source.AsString() == "Quad")
        data = MeshData::Quad();
    else if (source.AsString() == "Cube")
        data = MeshData::Cube();
    else if (source.AsString() == "Sphere")
        data = MeshData::Sphere();
    else
        throw ContentError("expected Quad, Cube or Sphere");
}

Json FieldTraits<MeshData>::Inspect(const MeshData& data)
{
    return fmt::format("{} vertices in {} sub-meshes", data.positions.size(), data.subMeshes.size());
}

}  // namespace engine
