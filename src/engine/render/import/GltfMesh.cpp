/*
 * Gathers the primitives of a glTF mesh into one MeshData, with shared vertex channels and one
 * list of indices each. ReadMesh reserves the room, lets a PrimitiveReader append each primitive
 * in the file's order, and then adds normals and bind poses where needed. Vertices are mirrored
 * into the game's space on the way, and the triangles' winding is swapped. The channels that are
 * in use stay as long as the positions after each primitive.
 */
#include "engine/render/import/GltfMesh.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/import/GltfFile.h"

namespace engine {
namespace {

// Appends one primitive to the mesh. Make it just before its Read, and read once: `m_First` is the
// number of vertices that earlier primitives left, taken at construction.
class PrimitiveReader {
public:
    PrimitiveReader(const GltfFile& file, const tinygltf::Primitive& primitive, MeshData& data)
        : m_File(file), m_Primitive(primitive), m_Data(data), m_First(data.positions.size())
    {
    }

    void Read()
    {
        if (m_Primitive.mode != TINYGLTF_MODE_TRIANGLES)
            throw ContentError("only triangles can be drawn");
        // Positions come first, because Append and ReadIndices take the primitive's vertex count
        // from them.
        for (const Vec4& position : Attribute("POSITION"))
            m_Data.positions.push_back(GltfFile::Mirrored(Vec3(position)));
        Append(m_Data.normals, "NORMAL", kZero, [](Vec4 normal) { return GltfFile::Mirrored(Vec3(normal)); });
        // glTF counts v from the top of a picture, so 0.25 becomes 0.75.
        Append(m_Data.uvs, "TEXCOORD_0", Vec2(0), [](Vec4 uv) { return Vec2(uv.x, 1 - uv.y); });
        // Colours without alpha come out opaque, for Attribute fills w with 1.
        Append(m_Data.colors, "COLOR_0", Color32(255, 255, 255), [](Vec4 color) { return Color32(Color(color)); });
        ReadSkin();
        ReadIndices();
    }

private:
    // A missing attribute becomes the accessor -1, for which Vectors returns nothing.
    std::vector<Vec4> Attribute(const char* name, Vec4 fill = {0, 0, 0, 1}) const
    {
        const auto found = m_Primitive.attributes.find(name);
        return m_File.Vectors(found == m_Primitive.attributes.end() ? -1 : found->second, fill);
    }

    // A channel that only some primitives have is filled up with `missing` for the others.
    template <class T, class Convert>
    void Append(std::vector<T>& channel, const char* name, T missing, Convert convert)
    {
        const std::vector<Vec4> values = Attribute(name);
        // A channel that no primitive has had so far stays empty, which ReadMesh relies on for the
        // normals.
        if (values.empty() && channel.empty())
            return;
        // Makes up for earlier primitives without the channel. If 24 vertices had no colours and
        // the next 8 do, 24 whites are put in first and the 8 follow, which keeps colour and
        // position at the same index.
        channel.resize(m_First, missing);
        std::ranges::transform(values, std::back_inserter(channel), convert);
        // Fills up a primitive that lacks the channel, and cuts off values beyond its last
        // position.
        channel.resize(m_Data.positions.size(), missing);
    }

    void ReadSkin()
    {
        // Weights go first, since they create the entries whose bones are set below. Joints
        // without an entry to go to make at() throw.
        Append(m_Data.skin, "WEIGHTS_0", BoneWeights(), [](Vec4 weights) { return BoneWeights{.weights = weights}; });
        const std::vector<Vec4> joints = Attribute("JOINTS_0", Vec4(0));
        for (size_t i = 0; i < joints.size(); ++i) {
            for (int n = 0; n < 4; ++n)
                m_Data.skin.at(m_First + i).bones[n] = uint8_t(TruncateToInt(joints[i][n]));
        }
    }

    void ReadIndices()
    {
        const size_t vertexCount = m_Data.positions.size() - m_First;
        // A primitive without indices uses its vertices in order: 0, 1, 2 and so on.
        std::vector<double> numbers(vertexCount);
        std::iota(numbers.begin(), numbers.end(), 0.0);
        if (m_Primitive.indices >= 0)
            numbers = m_File.Numbers(m_Primitive.indices);

        // Added even if it stays empty, so that sub-mesh and primitive numbers agree; the importer
        // gives out material slots by them.
        MeshData::Indices& indices = m_Data.subMeshes.emplace_back();
        indices.reserve(numbers.size() / 3 * 3);
        // The corners 0, 1, 2 are stored as 0, 2, 1. Numbers that make no whole triangle are
        // dropped: of 8, the last 2.
        for (size_t i = 0; i + 2 < numbers.size(); i += 3) {
            // The file's triangles run counter-clockwise.
            for (const double index : {numbers[i], numbers[i + 2], numbers[i + 1]}) {
                // Written as a negation so that a NaN, which a float accessor could hold, fails
                // too.
                if (!(index >= 0 && index < double(vertexCount)))
                    throw ContentError("a triangle has a vertex that the mesh lacks");
                // Indices count from the primitive's own first vertex: after 24 earlier vertices,
                // 5 becomes 29.
                indices.push_back(uint32_t(m_First + size_t(index)));
            }
        }
    }

    const GltfFile& m_File;
    const tinygltf::Primitive& m_Primitive;
    MeshData& m_Data;
    size_t m_First;
};

// Pose i is made of the columns 4i to 4i + 3, so the second takes 4 to 7. Joints without a matrix
// keep the identity, as do all of them if the skin names no accessor. The poses are mirrored to
// match the vertices and nodes.
std::vector<Mat4> ReadBindPoses(const GltfFile& file, const tinygltf::Skin& skin)
{
    if (skin.joints.size() > SkinnedMeshRenderer::kMaxBones)
        throw ContentError(fmt::format("a skin may have {} bones at most", SkinnedMeshRenderer::kMaxBones));
    std::vector<Mat4> poses(skin.joints.size(), Mat4(1));
    const std::vector<Vec4> columns = file.Vectors(skin.inverseBindMatrices);
    for (size_t i = 0; i < poses.size() && 4 * i + 3 < columns.size(); ++i)
        poses[i] = GltfFile::Mirrored(Mat4(columns[4 * i], columns[4 * i + 1], columns[4 * i + 2], columns[4 * i + 3]));
    return poses;
}

// Meshes stay in memory for as long as their asset does, so each channel gets exactly the room it needs.
void Reserve(const GltfFile& file, const tinygltf::Mesh& mesh, MeshData& data)
{
    const auto count = [&](const char* name) {
        size_t vertices = 0;
        for (const tinygltf::Primitive& primitive : mesh.primitives) {
            if (const auto found = primitive.attributes.find(name); found != primitive.attributes.end())
                vertices += file->accessors.at(size_t(found->second)).count;
        }
        return vertices;
    };
    const size_t vertices = count("POSITION");
    const auto reserve = [&](auto& channel, const char* name) {
        // Room for every vertex, not just for those with the attribute, because Append fills the
        // channel up for the rest.
        if (count(name) > 0)
            channel.reserve(vertices);
    };
    data.positions.reserve(vertices);
    reserve(data.normals, "NORMAL");
    reserve(data.uvs, "TEXCOORD_0");
    reserve(data.colors, "COLOR_0");
    reserve(data.skin, "WEIGHTS_0");
    data.subMeshes.reserve(mesh.primitives.size());
}

}  // namespace

MeshData ReadMesh(const GltfFile& file, int mesh, int skin)
{
    MeshData data;
    Reserve(file, file->meshes.at(mesh), data);
    for (const tinygltf::Primitive& primitive : file->meshes.at(mesh).primitives)
        PrimitiveReader(file, primitive, data).Read();
    // Waits for the last primitive, as it works on the whole mesh, and is skipped as soon as one
    // primitive brought normals.
    if (data.normals.empty())
        data.RecalculateNormals();
    if (skin >= 0)
        data.bindPoses = ReadBindPoses(file, file->skins.at(skin));
    return data;
}

}  // namespace engine
