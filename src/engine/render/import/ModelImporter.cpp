// A .glb file becomes a template with an object for each node; a file's only top node is the template's top. Its meshes
// can be loaded as "<path>#<mesh>" and its materials as "<path>#<material>.material".

#include "engine/Engine.h"
#include "engine/assets/Importer.h"
#include "engine/assets/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/import/GltfFile.h"
#include "engine/render/import/GltfMaterial.h"
#include "engine/render/import/GltfMesh.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// Bounds the recursion of Shape, and so the stack that a file can use up. Top nodes have depth 0;
// 128 still passes and 129 throws.
constexpr int kMaxDepth = 128;
constexpr std::string_view kModelExtension = ".glb";

// A mesh of a model of the game's own, read again from the file as it lay at the loading. Nothing if it has gone or
// changed past reading.
Mesh::Reader ReaderOf(std::string file, int mesh, int skin)
{
    // The path is moved into the closure, which outlives the import and its strings. Each call
    // parses the whole file again for the one mesh.
    return [file = std::move(file), mesh, skin]() -> std::optional<MeshData> {
        const std::optional<std::string> bytes = Resources::Store().Read(file);
        if (!bytes)
            return std::nullopt;
        try {
            return ReadMesh(GltfFile(*bytes), mesh, skin);
        } catch (const std::exception&) {
            // A file that no longer parses, or has fewer meshes than before, counts as gone
            // instead of failing whoever needs the mesh.
            return std::nullopt;
        }
    };
}

// A node that leaves out its translation or scale has an empty list here.
Vec3 VectorOr(const std::vector<double>& numbers, Vec3 missing)
{
    return numbers.size() == 3 ? Vec3(glm::make_vec3(numbers.data())) : missing;
}

// Takes a matrix apart: the lengths of the first three columns are the scale, the fourth is the
// position, and the columns z and y give the rotation.
void SetPose(Transform& transform, const Mat4& matrix)
{
    Vec3 scale(Magnitude(Vec3(matrix[0])), Magnitude(Vec3(matrix[1])), Magnitude(Vec3(matrix[2])));
    // Lengths lose a reflection, which shows as a negative determinant. The rotation comes from y
    // and z alone, so the sign must go to x: columns (-2, 0, 0), (0, 3, 0), (0, 0, 1) have the
    // determinant -6 and give the scale (-2, 3, 1) without rotation.
    scale.x *= Sign(glm::determinant(matrix));
    transform.SetLocalPose(Vec3(matrix[3]), LookRotation(Vec3(matrix[2]), Vec3(matrix[1])), scale);
}

void SetPose(Transform& transform, const tinygltf::Node& node)
{
    // A node's matrix takes the place of its separate translation, rotation and scale.
    if (node.matrix.size() == 16)
        return SetPose(transform, GltfFile::Mirrored(Mat4(glm::make_mat4(node.matrix.data()))));
    const std::vector<double>& q = node.rotation;
    const Quat rotation = q.size() == 4 ? QuatFromXyzw(q[0], q[1], q[2], q[3]) : kNoRotation;
    // The scale is not mirrored: stretching along an axis is the same in both spaces.
    transform.SetLocalPose(GltfFile::Mirrored(VectorOr(node.translation, kZero)), GltfFile::Mirrored(rotation),
                           VectorOr(node.scale, kOne));
}

// Builds the objects of one model and is used once. Meshes and materials are made when a renderer
// first asks for them, and then shared by index.
class ModelBuilder {
public:
    explicit ModelBuilder(Import& import) : m_Import(import), m_File(import.Bytes()), m_Objects(m_File->nodes.size()) {}

    void Build(SceneObject& top)
    {
        // A file that names no default scene has -1 there and gets its first; one without scenes
        // makes at() throw.
        const std::vector<int>& roots = m_File->scenes.at(std::max(m_File->defaultScene, 0)).nodes;
        // A lone root takes over the template's top, which keeps its own name. Several roots
        // become children of the top.
        for (const int root : roots)
            Shape(roots.size() == 1 ? top : NewChild(top, root), root, 0);
        // Renderers wait until the whole tree stands, since a skin's bones can be nodes that come
        // later. Nodes outside the scene have no object and are passed over.
        for (size_t i = 0; i < m_Objects.size(); ++i) {
            if (m_Objects[i] && m_File->nodes[i].mesh >= 0)
                AddRenderer(*m_Objects[i], m_File->nodes[i]);
        }
    }

private:
    SceneObject& NewChild(SceneObject& parent, int node) const
    {
        return *SceneObject::Create(m_File->nodes.at(node).name, parent.GetTransform());
    }

    // Records the object by its node, sets its pose and goes on to the children.
    void Shape(SceneObject& object, int node, int depth)
    {
        // The exchange returns what the node had before. If that is not null, the node was reached
        // twice, through a loop or through two parents, and would otherwise be built again, in a
        // loop without end.
        if (std::exchange(m_Objects.at(node), object) || depth > kMaxDepth)
            throw ContentError("its nodes form no tree");
        SetPose(object.GetTransform(), m_File->nodes[node]);
        for (const int child : m_File->nodes[node].children)
            Shape(NewChild(object, child), child, depth + 1);
    }

    void AddRenderer(SceneObject& object, const tinygltf::Node& node)
    {
        MeshRenderer& renderer = node.skin >= 0 ? AddSkin(object, node.skin) : *object.AddComponent<MeshRenderer>();
        // MeshOf checks node.mesh with at(), so it must run before the unchecked look-up in the
        // loop below.
        renderer.SetSharedMesh(MeshOf(node));
        size_t slot = 0;
        // Slots follow the primitives, in the order in which ReadMesh adds the sub-meshes.
        for (const tinygltf::Primitive& primitive : m_File->meshes[node.mesh].primitives)
            renderer.SetSharedMaterial(MaterialAt(primitive.material), slot++);
    }

    MeshRenderer& AddSkin(SceneObject& object, int skin) const
    {
        // The order of the joints must stay: the bone numbers in the vertices and the bind poses
        // both count by it.
        std::vector<Ref<Transform>> bones;
        for (const int joint : m_File->skins.at(skin).joints)
            bones.emplace_back(m_Objects.at(joint)->GetTransform());
        SkinnedMeshRenderer& renderer = *object.AddComponent<SkinnedMeshRenderer>();
        // Must come before the bones are moved away. A skin without joints throws here.
        renderer.SetRootBone(bones.at(0));
        renderer.SetBones(std::move(bones));
        return renderer;
    }

    Ref<Mesh> MeshOf(const tinygltf::Node& node)
    {
        // A reference into the map, so that filling it in below also stores the mesh for the next
        // node that uses it.
        Ref<Mesh>& mesh = m_Meshes[node.mesh];
        if (!mesh) {
            const std::string& name = m_File->meshes.at(node.mesh).name;
            // The first mesh of a name keeps it, and others add their index: if the meshes 4 and 7
            // are both called Wheel and 4 is read first, they become "Wheel" and "Wheel.7". A
            // nameless mesh 2 becomes ".2".
            const bool isUnique = !name.empty() && m_MeshNames.insert(name).second;
            const Ref<Mesh> read = CreateAsset<Mesh>(ReadMesh(m_File, node.mesh, node.skin));
            // Many of the game's meshes wait for a run, while the menu draws none of them; a bundle's file may be gone
            // by the time they are needed.
            if (&m_Import.Store() == &Resources::Store())
                read->ReadAgainWhenNeeded(
                    ReaderOf(std::string(m_Import.Path()).append(kModelExtension), node.mesh, node.skin));
            mesh = m_Import.Keep(isUnique ? name : fmt::format("{}.{}", name, node.mesh), read);
        }
        return mesh;
    }

    // A primitive without a material has the index -1 and gets a null one, which still fills its
    // slot.
    Ref<Material> MaterialAt(int index)
    {
        Ref<Material>& material = m_Materials[index];
        if (!material && index >= 0)
            material = ReadMaterial(m_File, index, m_Import);
        return material;
    }

    Import& m_Import;
    // Must be declared before `m_Objects`, whose size is taken from it during construction.
    GltfFile m_File;
    std::vector<Ref<SceneObject>> m_Objects;  // by node
    std::map<int, Ref<Mesh>> m_Meshes;
    std::map<int, Ref<Material>> m_Materials;
    std::set<std::string> m_MeshNames;
};

Ref<Object> ImportModel(Import& import)
{
    const Ref<SceneObject> top = SceneObject::CreateTemplate(import.Name());
    try {
        // The builder, and the parsed file with it, is gone once this statement ends.
        ModelBuilder(import).Build(*top);
    } catch (...) {
        // The template exists before the file is parsed, so a failure at any step must remove the
        // half-built one before the error goes on.
        DestroyNow(top);
        throw;
    }
    return top;
}

// Its construction at static initialisation ties the extension to ImportModel, which nothing else
// here calls.
const Importer kModels(kModelExtension, &ImportModel);

}  // namespace
}  // namespace engine
