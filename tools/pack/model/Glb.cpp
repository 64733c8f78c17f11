/*
 * Turns a Model into the bytes of a binary glTF file. The GlbWriter constructor does the
 * gathering: the root node, then one node per bone, then the assemblies, recursively, with their
 * meshes. On the way the numeric data goes into one buffer, while the JSON for meshes, materials,
 * skins, accessors and views collects as strings that refer to one another by index. Bytes() then
 * joins JSON and buffer into the file. Frames stay in the model's space, and x is mirrored as
 * nodes, vertices and skin matrices are written.
 */
#include "pack/model/Glb.h"

#include "pack/source/Bytes.h"
#include "pack/source/Json.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <unordered_map>

namespace pack {
namespace {

// The format's own numbers.
constexpr int kUnsignedByte = 5121;
constexpr int kUnsignedShort = 5123;
constexpr int kUnsignedInt = 5125;
constexpr int kFloat = 5126;
constexpr int kVertexBuffer = 34962;
constexpr int kIndexBuffer = 34963;

// Adding zero turns -0 into 0, so that equal vertices have equal bytes.
Vec3 RightHanded(Vec3 vector)
{
    return Vec3(-vector.x, vector.y, vector.z) + 0.f;
}

std::string VectorJson(Vec3 vector)
{
    // Widening a float to double is exact, so the text holds the stored value to the last digit:
    // 0.1f is written as 0.10000000149011612.
    return fmt::format("[{},{},{}]", double{vector.x}, double{vector.y}, double{vector.z});
}

// A place and a turn in the model's space. ToLocal undoes them, the origin first: with no rotation
// and an origin of (1,0,0), the point (3,0,0) becomes (2,0,0).
struct Frame {
    Vec3 ToLocal(Vec3 point) const { return inverse(m_Rotation) * (point - m_Origin); }

    Vec3 m_Origin{0};
    Quat m_Rotation{1, 0, 0, 0};
};

struct Vertex {
    Vec3 m_Position;
    Vec3 m_Normal;
    glm::u8vec4 m_Color;
    Vec2 m_Uv;
    glm::u8vec4 m_Bones;
    glm::vec4 m_Weights;
};

// The triangles of one node that share a material.
struct Batch {
    // Stores equal vertices once, but adds an index each time. Two triangles that share an edge
    // give four vertices and six indices, provided that the shared corners agree in color, uv and
    // weights too.
    void Add(const Vertex& vertex)
    {
        // Normals that differ by rounding alone should not split a vertex.
        std::string key;
        // The normal is keyed in steps of 1/512, so 0.7071 becomes 362, and the first vertex seen
        // lends its exact normal to later matches. The other fields must match byte for byte.
        AppendBytes(key, vertex.m_Position, glm::ivec3(round(vertex.m_Normal * 512.f)), vertex.m_Color, vertex.m_Uv,
                    vertex.m_Bones, vertex.m_Weights);
        // The size before the push is the index that a new vertex will get.
        const auto [known, added] = m_Known.try_emplace(std::move(key), static_cast<uint32_t>(m_Vertices.size()));
        if (added)
            m_Vertices.push_back(vertex);
        m_Indices.push_back(known->second);
    }

    std::string m_Material;
    // Set as soon as one solid in the batch has uvs; the corners of the others are then written
    // with whatever uv they hold.
    bool m_HasUvs = false;
    std::vector<Vertex> m_Vertices;
    std::vector<uint32_t> m_Indices;
    std::unordered_map<std::string, uint32_t> m_Known;
};

class GlbWriter {
public:
    explicit GlbWriter(const Model& model) : m_Model(model)
    {
        m_Nodes.push_back({model.m_Root.m_Name});
        // Bones must come directly after the root, since NodeOfBone counts on it, and before the
        // contents, which may hang from a bone.
        AddBones();
        AddContents(model.m_Root, 0);
    }

    std::string Bytes() const
    {
        std::string json = Json();
        // Chunks have to end on a multiple of four bytes, and JSON is padded with spaces: 13 bytes
        // become 16. The buffer needs no such step, as AddAccessor has padded it.
        json.resize((json.size() + 3) / 4 * 4, ' ');
        std::string chunks;
        AppendChunk(chunks, "JSON", json);
        // The type is passed with its length because its fourth byte is a zero, at which a plain
        // string literal would end.
        if (!m_Buffer.empty())
            AppendChunk(chunks, {"BIN\0", 4}, m_Buffer);
        std::string file = "glTF";
        // The length counts the header's own twelve bytes too: the magic, the version and the
        // length itself.
        AppendBytes(file, uint32_t{2}, static_cast<uint32_t>(12 + chunks.size()));
        return file + chunks;
    }

private:
    struct TreeNode {
        std::string m_Name;
        Frame m_Frame;         // in the model's space
        std::string m_Fields;  // more JSON, each with a comma before it
        std::vector<size_t> m_Children;
    };

    static void AppendChunk(std::string& file, std::string_view type, const std::string& bytes)
    {
        AppendBytes(file, static_cast<uint32_t>(bytes.size()));
        file.append(type).append(bytes);
    }

    // The root is node 0, and the bones follow it.
    static size_t NodeOfBone(int bone) { return static_cast<size_t>(bone + 1); }

    static bool IsSkinned(const Assembly& assembly)
    {
        return std::ranges::any_of(assembly.m_Solids, [](const Solid& solid) { return !solid.m_Bones.empty(); });
    }

    // Appends a node under a parent that exists already and returns its index. The frame arrives
    // in the model's space, while glTF wants it relative to the parent, so the parent's frame is
    // taken out of it.
    size_t AddNode(std::string name, const Frame& frame, size_t parent)
    {
        // The count belongs to the parent and the name with its star: two children called "Leg*"
        // become Leg1 and Leg2, and under another parent the count starts at 1 again.
        if (const size_t star = name.find('*'); star != name.npos)
            name.replace(star, 1, std::to_string(++m_Numbered[{parent, name}]));
        // This reference may dangle once m_Nodes grows, so the fields are finished before the
        // push.
        const Frame& above = m_Nodes[parent].m_Frame;
        // Mirroring in x keeps a turn about x and reverses those about y and z, hence the two
        // minus signs below. Rounding can leave a component just beyond 1, which the format does
        // not allow, so each is clamped.
        const Quat turn = normalize(inverse(above.m_Rotation) * frame.m_Rotation);
        std::string fields =
            fmt::format(R"(,"translation":{},"rotation":[{},{},{},{}])",
                        VectorJson(RightHanded(above.ToLocal(frame.m_Origin))), std::clamp(turn.x, -1.f, 1.f),
                        std::clamp(-turn.y, -1.f, 1.f), std::clamp(-turn.z, -1.f, 1.f), std::clamp(turn.w, -1.f, 1.f));
        m_Nodes[parent].m_Children.push_back(m_Nodes.size());
        m_Nodes.push_back({std::move(name), frame, std::move(fields)});
        return m_Nodes.size() - 1;
    }

    // A bone has a position and no rotation. Its parent's node must exist already, so parents have
    // to precede their children in the skeleton. A parent of -1 gives node 0, the root.
    void AddBones()
    {
        for (const Bone& bone : m_Model.m_Skeleton.Bones())
            AddNode(bone.m_Name, {bone.m_Position}, NodeOfBone(bone.m_Parent));
    }

    // One skin serves the whole model and lists the bones in skeleton order, so joint numbers in
    // the vertices have to be indices into the skeleton. As the bones are not rotated, a
    // translation is enough to undo the bind pose.
    void AddSkin()
    {
        std::string matrices;
        std::vector<size_t> joints;
        for (const Bone& bone : m_Model.m_Skeleton.Bones()) {
            AppendBytes(matrices, glm::translate(glm::mat4(1), -RightHanded(bone.m_Position)));
            joints.push_back(NodeOfBone(static_cast<int>(joints.size())));
        }
        m_Skins.push_back(fmt::format(R"({{"joints":[{}],"inverseBindMatrices":{}}})", fmt::join(joints, ","),
                                      AddAccessor(matrices, joints.size(), "MAT4", kFloat, 0)));
    }

    // Writes an assembly's mesh to its node, then makes a node for each inner assembly and
    // continues there. One with a parent bone hangs from that bone's node instead. Its frame is in
    // the model's space, so it rests in the same place either way.
    void AddContents(const Assembly& assembly, size_t node)
    {
        AddMesh(assembly, node);
        for (const Assembly& inner : assembly.m_Nodes) {
            // A skin is placed by its bones alone, so its node stays at the origin.
            const Frame frame = IsSkinned(inner) ? Frame() : Frame{inner.m_Pivot, inner.m_Rotation};
            const std::string& bone = inner.m_ParentBone;
            const size_t parent = bone.empty() ? node : NodeOfBone(m_Model.m_Skeleton.IndexOf(bone));
            AddContents(inner, AddNode(inner.m_Name, frame, parent));
        }
    }

    void AddMesh(const Assembly& assembly, size_t node)
    {
        const bool skinned = IsSkinned(assembly);
        std::vector<std::string> primitives;
        for (const Batch& batch : Gather(assembly, m_Nodes[node].m_Frame))
            primitives.push_back(AddPrimitive(batch, skinned));
        // An assembly without triangles gets no mesh, but its node remains and can hold children.
        if (primitives.empty())
            return;
        // Made at the first skinned mesh, so a model whose solids name no bones gets no skin.
        if (skinned && m_Skins.empty())
            AddSkin();
        m_Nodes[node].m_Fields += fmt::format(R"(,"mesh":{}{})", m_Meshes.size(), skinned ? R"(,"skin":0)" : "");
        m_Meshes.push_back(fmt::format(R"({{"name":{},"primitives":[{}]}})", QuoteJson(m_Nodes[node].m_Name),
                                       fmt::join(primitives, ",")));
    }

    // Sorts the triangles into one batch per material, in order of first appearance. Each batch
    // becomes one primitive, and a primitive can have just one material.
    std::vector<Batch> Gather(const Assembly& assembly, const Frame& frame) const
    {
        std::vector<Batch> batches;
        for (const Solid& solid : assembly.m_Solids) {
            if (solid.m_Triangles.empty())
                continue;
            auto batch = std::ranges::find(batches, solid.m_Material, &Batch::m_Material);
            // Inserting may move the vector's contents, so the iterator is replaced by the one
            // that insert returns.
            if (batch == batches.end())
                batch = batches.insert(batch, {solid.m_Material});
            batch->m_HasUvs |= solid.m_HasUvs;
            for (const Triangle& triangle : solid.m_Triangles) {
                // Mirroring reverses the winding, so two corners swap to keep each face pointing
                // the same way.
                for (const int corner : {0, 2, 1})
                    batch->Add(MakeVertex(triangle.m_Corners[corner], solid, frame));
            }
        }
        return batches;
    }

    Vertex MakeVertex(const Corner& corner, const Solid& solid, const Frame& frame) const
    {
        // A NaN or infinity in either vector makes the length of the sum non-finite, so one test
        // covers both.
        if (!std::isfinite(length(corner.m_Position + corner.m_Normal)))
            throw std::runtime_error("a shape of " + m_Model.m_Root.m_Name +
                                     " has collapsed; check its sizes and scales");
        // Bones are placed in the model's space, so this takes the corner's position before
        // ToLocal changes it.
        const Influence influence = m_Model.m_Skeleton.InfluenceAt(solid, corner.m_Position);
        return {RightHanded(frame.ToLocal(corner.m_Position)),
                RightHanded(normalize(inverse(frame.m_Rotation) * corner.m_Normal)),
                round(clamp(corner.m_Color, 0.f, 1.f) * 255.f),
                corner.m_Uv,
                influence.m_Bones,
                influence.m_Weights};
    }

    std::string AddPrimitive(const Batch& batch, bool skinned)
    {
        // Packs one field of every vertex into an accessor of its own, without gaps: four
        // positions take 48 bytes. The attributes of a primitive must have equal counts, since one
        // index picks from all of them.
        const auto attribute = [&](const char* name, auto field, const char* type, int component,
                                   std::string more = {}) {
            std::string bytes;
            for (const Vertex& vertex : batch.m_Vertices)
                AppendBytes(bytes, vertex.*field);
            return fmt::format(R"("{}":{})", name,
                               AddAccessor(bytes, batch.m_Vertices.size(), type, component, kVertexBuffer, more));
        };
        // The format demands min and max for positions, so this attribute carries bounds.
        std::vector attributes{attribute("POSITION", &Vertex::m_Position, "VEC3", kFloat, BoundsJson(batch)),
                               attribute("NORMAL", &Vertex::m_Normal, "VEC3", kFloat),
                               attribute("COLOR_0", &Vertex::m_Color, "VEC4", kUnsignedByte, R"(,"normalized":true)")};
        if (batch.m_HasUvs)
            attributes.push_back(attribute("TEXCOORD_0", &Vertex::m_Uv, "VEC2", kFloat));
        if (skinned) {
            attributes.push_back(attribute("JOINTS_0", &Vertex::m_Bones, "VEC4", kUnsignedByte));
            attributes.push_back(attribute("WEIGHTS_0", &Vertex::m_Weights, "VEC4", kFloat));
        }
        return fmt::format(R"({{"attributes":{{{}}},"indices":{},"material":{}}})", fmt::join(attributes, ","),
                           AddIndices(batch), MaterialIndex(batch.m_Material));
    }

    static std::string BoundsJson(const Batch& batch)
    {
        Bounds bounds;
        for (const Vertex& vertex : batch.m_Vertices)
            bounds.Add(vertex.m_Position);
        return fmt::format(R"(,"min":{},"max":{})", VectorJson(bounds.m_Min), VectorJson(bounds.m_Max));
    }

    size_t AddIndices(const Batch& batch)
    {
        // The 16-bit value 65535 is reserved, so indices take 32 bits from that many vertices on.
        // With 65534 vertices the highest index is 65533.
        const bool wide = batch.m_Vertices.size() >= UINT16_MAX;
        std::string bytes;
        for (const uint32_t index : batch.m_Indices)
            wide ? AppendBytes(bytes, index) : AppendBytes(bytes, static_cast<uint16_t>(index));
        return AddAccessor(bytes, batch.m_Indices.size(), "SCALAR", wide ? kUnsignedInt : kUnsignedShort, kIndexBuffer);
    }

    // Appends one block of data and returns its accessor's index. Accessors and views are added in
    // pairs, so an accessor and its view share an index. A target of 0 leaves the field out, as
    // for the skin's matrices.
    size_t AddAccessor(const std::string& bytes, size_t count, const char* type, int component, int target,
                       std::string_view more = {})
    {
        m_Accessors.push_back(fmt::format(R"({{"bufferView":{},"count":{},"type":"{}","componentType":{}{}}})",
                                          m_Views.size(), count, type, component, more));
        m_Views.push_back(fmt::format(R"({{"buffer":0,"byteOffset":{},"byteLength":{}{}}})", m_Buffer.size(),
                                      bytes.size(), target ? fmt::format(R"(,"target":{})", target) : ""));
        m_Buffer += bytes;
        // The view states the length without this padding: three 16-bit indices give a view of 6
        // bytes, and the next one starts at offset 8. Every offset is thus aligned for floats.
        m_Buffer.resize((m_Buffer.size() + 3) / 4 * 4);
        return m_Accessors.size() - 1;
    }

    // Hands out indices in order of first use. Any name but the empty one must be among the
    // model's materials, or at() throws.
    size_t MaterialIndex(const std::string& name)
    {
        const auto [known, added] = m_MaterialIndices.try_emplace(name, m_Materials.size());
        if (added) {
            // Without this factor glTF takes a material as fully metallic.
            m_Materials.push_back(
                fmt::format(R"({{"name":{},"pbrMetallicRoughness":{{"metallicFactor":0}}{}}})",
                            QuoteJson(name.empty() ? "Default" : name),
                            name.empty() ? "" : R"(,"extras":)" + ToJson(m_Model.m_Materials.at(name))));
        }
        return known->second;
    }

    // The format forbids empty lists.
    static std::string ListField(std::string_view name, const auto& items)
    {
        // The comma belongs to the list, so leaving the list out keeps the JSON valid.
        return items.empty() ? "" : fmt::format(R"(,"{}":[{}])", name, fmt::join(items, ","));
    }

    std::string Json() const
    {
        std::vector<std::string> nodes;
        for (const TreeNode& node : m_Nodes)
            nodes.push_back(R"({"name":)" + QuoteJson(node.m_Name) + node.m_Fields +
                            ListField("children", node.m_Children) + "}");
        return R"({"asset":{"version":"2.0","generator":"grumm-pack"},"scene":0,"scenes":[{"nodes":[0]}])" +
               ListField("nodes", nodes) + ListField("meshes", m_Meshes) + ListField("materials", m_Materials) +
               ListField("skins", m_Skins) + ListField("accessors", m_Accessors) + ListField("bufferViews", m_Views) +
               (m_Buffer.empty() ? "" : fmt::format(R"(,"buffers":[{{"byteLength":{}}}])", m_Buffer.size())) + "}";
    }

    const Model& m_Model;
    std::vector<TreeNode> m_Nodes;
    std::vector<std::string> m_Meshes, m_Materials, m_Skins, m_Accessors, m_Views;  // as JSON
    std::string m_Buffer;
    std::map<std::string, size_t> m_MaterialIndices;
    std::map<std::pair<size_t, std::string>, int> m_Numbered;  // how many of a "Name*" each parent has
};

}  // namespace

std::string EncodeGlb(const Model& model)
{
    return GlbWriter(model).Bytes();
}

}  // namespace pack
