/*
 * Keeps a mesh on the device as one buffer of interleaved vertices and one of 32-bit indices, in
 * which each sub-mesh is a range. Upload fills both and, the first time, splits the sub-meshes
 * into clusters; Download turns the buffers back into mesh data. Bind selects the vertex layout
 * and points its per-instance attributes at a place in a buffer of instances. DrawChosen draws
 * only the clusters asked for, and needs this mesh's layout bound, since it swaps the index buffer
 * that belongs to the layout.
 */
#include "engine/render/gl/MeshBuffers.h"

#include "engine/core/Log.h"
#include "engine/core/Scratch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/Attributes.h"
#include "engine/render/gl/Context.h"

#include <cstring>

namespace engine::gl {
namespace {

// A vertex as it lies in the buffer. UploadVertices gives the device the offset of each field, and
// Download copies the bytes back into this type, so a changed field needs its PointAt changed as
// well.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Color32 color;
    std::array<uint8_t, 4> bones;
    Color32 weights;
};

// Fills out a channel that is empty or shorter than the positions.
template <class T>
T ValueAt(const std::vector<T>& channel, size_t index, T missing)
{
    return index < channel.size() ? channel[index] : missing;
}

Vertex VertexAt(const MeshData& data, size_t index)
{
    BoneWeights skin = ValueAt(data.skin, index, {});
    // A bone number past the last allowed becomes that last one, so that no vertex refers beyond
    // kMaxBones.
    for (uint8_t& bone : skin.bones)
        bone = std::min<uint8_t>(bone, SkinnedMeshRenderer::kMaxBones - 1);
    return {data.positions[index],
            ValueAt(data.normals, index, kZero),
            ValueAt(data.uvs, index, Vec2(0)),
            ValueAt(data.colors, index, {255, 255, 255}),
            skin.bones,
            Color(skin.weights)};
}

// A buffer's first `count` items, copied out of the device.
template <class T>
std::vector<T> ReadBack(GLuint buffer, size_t count)
{
    std::vector<T> items(count);
    if (count == 0)
        return items;
    // Bound where no vertex layout or draw looks, so that the bindings of either stay as they were.
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    const void* mapped = glMapBufferRange(GL_COPY_READ_BUFFER, 0, GLsizeiptr(count * sizeof(T)), GL_MAP_READ_BIT);
    if (mapped) {
        std::memcpy(items.data(), mapped, count * sizeof(T));
        glUnmapBuffer(GL_COPY_READ_BUFFER);
    } else {
        // The items keep their initial values, so the caller still gets `count` of them.
        Log::Error("The graphics device did not give a mesh back");
    }
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return items;
}

}  // namespace

bool MeshBuffers::Upload(const MeshData& data)
{
    // The layout exists from the first upload on, which tells a new mesh from an edited one. This
    // has to be asked before the layout is bound below.
    const GLenum usage = m_Layout.Exists() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // What is edited may be edited again: it is drawn whole rather than split anew each time.
    m_Clusters.clear();
    if (usage == GL_STATIC_DRAW)
        for (const MeshData::Indices& indices : data.subMeshes)
            m_Clusters.push_back(MeshClusters::Make(data.positions, indices));
    // The layout records the attribute pointers, the divisors and the index buffer set from here
    // on, so it is bound before any of them.
    glBindVertexArray(m_Layout.Get());
    UploadVertices(data, usage);
    // Tint and the three rows of the pose advance once per instance instead of once per vertex.
    // Their pointers are set in Bind.
    for (const GLuint attribute : {GLuint(kTint), GLuint(kPose), kPose + 1, kPose + 2})
        glVertexAttribDivisor(attribute, 1);
    return UploadIndices(data, usage);
}

void MeshBuffers::UploadVertices(const MeshData& data, unsigned usage)
{
    m_VertexCount = data.positions.size();
    FillInPlace<Vertex>(GL_ARRAY_BUFFER, m_Vertices.Get(), m_VertexCount, usage, [&](Vertex* vertices) {
        for (size_t i = 0; i < m_VertexCount; ++i)
            vertices[i] = VertexAt(data, i);
    });
    PointAt(kPosition, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    PointAt(kNormal, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, normal));
    PointAt(kUv, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    PointAt(kColor, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
    PointAt(kBones, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, bones));
    PointAt(kWeights, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, weights));
}

bool MeshBuffers::UploadIndices(const MeshData& data, unsigned usage)
{
    bool isSound = true;
    size_t count = 0;
    m_SubMeshes.clear();
    for (const MeshData::Indices& indices : data.subMeshes) {
        const bool fits = std::ranges::all_of(indices, [&](uint32_t index) { return index < data.positions.size(); });
        // A sub-mesh with an index out of range gets a count of 0 and draws nothing, but its
        // indices still take their room. With 6, 3 and 9 indices and the second unsound, the
        // ranges are 0 and 6, 6 and 0, 9 and 9, and the result is false.
        m_SubMeshes.push_back({uint32_t(count), fits ? uint32_t(indices.size()) : 0});
        count += indices.size();
        isSound &= fits;
    }
    // Copied in the order in which the ranges were counted, so that each sub-mesh begins at its
    // `first`.
    FillInPlace<uint32_t>(GL_ELEMENT_ARRAY_BUFFER, m_Indices.Get(), count, usage, [&](uint32_t* all) {
        for (const MeshData::Indices& indices : data.subMeshes)
            all = std::ranges::copy(indices, all).out;
    });
    return isSound;
}

// The buffer holds a value for every channel, real or filled in, so the caller has to say which
// ones the mesh had. Bones and weights are not given back: data.skin stays as it is.
void MeshBuffers::Download(MeshData& data, bool hasNormals, bool hasUvs, bool hasColors)
{
    const std::vector<Vertex> vertices = ReadBack<Vertex>(m_Vertices.Get(), m_VertexCount);
    const auto channel = [&](auto member, bool isWanted) {
        std::vector<std::remove_cvref_t<decltype(vertices[0].*member)>> values;
        if (isWanted)
            std::ranges::transform(vertices, std::back_inserter(values),
                                   [&](const Vertex& vertex) { return vertex.*member; });
        return values;
    };
    data.positions = channel(&Vertex::position, true);
    data.normals = channel(&Vertex::normal, hasNormals);
    data.uvs = channel(&Vertex::uv, hasUvs);
    data.colors = channel(&Vertex::color, hasColors);

    const size_t indexCount = m_SubMeshes.empty() ? 0 : m_SubMeshes.back().first + m_SubMeshes.back().count;
    const std::vector<uint32_t> indices = ReadBack<uint32_t>(m_Indices.Get(), indexCount);
    data.subMeshes.clear();
    // A sub-mesh that was found unsound at upload comes back empty.
    for (const DrawList::Range& range : m_SubMeshes)
        data.subMeshes.emplace_back(indices.begin() + range.first, indices.begin() + range.first + range.count);
}

const MeshClusters& MeshBuffers::ClustersOf(int subMesh) const
{
    static const MeshClusters kNone;
    // A negative number turns into a huge one here and finds no clusters, as does any sub-mesh of
    // an edited mesh.
    return size_t(subMesh) < m_Clusters.size() ? m_Clusters[size_t(subMesh)] : kNone;
}

// False means that nothing was drawn, because the indices could not be mapped or gathered. True
// also covers the case where no index was chosen and there was nothing to draw.
bool MeshBuffers::DrawChosen(int subMesh, std::span<const uint8_t> shows, SeenIndices& into, Context& context)
{
    const MeshClusters& clusters = ClustersOf(subMesh);
    // The sub-mesh's own indices are read where they lie on the device, which keeps them as they were sent.
    const DrawList::Range range = IndicesOf(subMesh);
    Scratch<uint16_t> seen;
    glBindBuffer(GL_COPY_READ_BUFFER, m_Indices.Get());
    const auto* mapped =
        static_cast<const uint32_t*>(glMapBufferRange(GL_COPY_READ_BUFFER, GLintptr(range.first * sizeof(uint32_t)),
                                                      GLsizeiptr(range.count * sizeof(uint32_t)), GL_MAP_READ_BIT));
    // What is chosen is copied into `seen`, so the mapping can end before the draw.
    const bool isGathered = mapped && clusters.Gather(shows, {mapped, range.count}, seen);
    if (mapped)
        glUnmapBuffer(GL_COPY_READ_BUFFER);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    if (!isGathered)
        return false;
    if (!seen.empty()) {
        // The buffer keeps its room from call to call, so that drawing takes none from the heap.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, into.buffer.Get());
        const size_t bytes = seen.size() * sizeof(uint16_t);
        if (bytes > into.room) {
            // At least doubled, so that slowly growing needs seldom ask for new storage: from a
            // room of 1000, a need of 1200 gives 2000 and a need of 5000 gives 5000.
            into.room = std::max(bytes, into.room * 2);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(into.room), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(bytes), seen.data());
        context.DrawShortIndices(uint32_t(seen.size()));
        // The layout remembers its index buffer, and later draws with it would otherwise read the
        // short indices as long ones.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices.Get());
    }
    return true;
}

void MeshBuffers::Bind(unsigned instanceBuffer, size_t firstInstance)
{
    using Instance = DrawList::Instance;
    // The first instance is chosen by moving the pointers, as OpenGL ES 3 has no draw call that
    // takes one. For instance 10, row 2 of the pose begins 10 instances and two Vec4 past the
    // pose's own offset.
    const size_t start = firstInstance * sizeof(Instance);
    glBindVertexArray(m_Layout.Get());
    // The attributes of the vertices keep their buffer, since each pointer holds on to the one
    // that was bound when it was set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint row = 0; row < 3; ++row)
        PointAt(kPose + row, 4, GL_FLOAT, sizeof(Instance), start + offsetof(Instance, pose) + row * sizeof(Vec4));
    PointAt(kTint, 4, GL_UNSIGNED_BYTE, sizeof(Instance), start + offsetof(Instance, tint));
}

}  // namespace engine::gl
