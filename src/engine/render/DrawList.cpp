/*
 * Gathers what one camera draws and puts it in order. Begin() empties the list and notes the
 * camera's view, on which the later calls rely. Each addition makes an item plus a small turn
 * holding a sort key, and Sort() orders the turns alone, so the items stay where they are. Bones
 * and loose quads go into shared arrays, of which an item holds a range.
 */
#include "engine/render/DrawList.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Quality.h"

#include <bit>

namespace engine {
namespace {

// The queue takes the top 14 bits of a key, hence at most 16383; the 50 below order what shares a
// queue.
constexpr int kQueueShift = 50;
constexpr int kMaxQueue = (1 << (64 - kQueueShift)) - 1;
constexpr int kSkyRows = 32;

Static<Ref<Mesh>> s_SkyMesh;

// Gradients are sampled at the vertices, so the sky needs many rows.
MeshData SkyRows()
{
    MeshData data;
    for (int row = 0; row < kSkyRows; ++row) {
        // The index of the quad's first vertex, so it is taken before its corners are added.
        data.AddQuad(uint32_t(data.positions.size()));
        for (const Vec2 corner : {Vec2(0, row), Vec2(0, row + 1), Vec2(1, row + 1), Vec2(1, row)}) {
            data.uvs.push_back(corner / Vec2(1, kSkyRows));
            data.positions.emplace_back(data.uvs.back(), 0);
        }
    }
    return data;
}

Mesh& SkyMesh()
{
    if (!*s_SkyMesh)
        *s_SkyMesh = CreateAsset<Mesh>(SkyRows());
    return **s_SkyMesh;
}

DrawList::Rows RowsOf(const Mat4& matrix)
{
    const Mat4 rows = glm::transpose(matrix);
    return {rows[0], rows[1], rows[2]};
}

bool Mirrors(const Mat4& matrix)
{
    // A negative determinant means that the matrix turns triangles inside out, reversing their
    // winding.
    return glm::determinant(glm::mat3(matrix)) < 0;
}

// Brings copies together. Slots, unlike addresses, are the same in every run.
uint64_t SolidKey(const DrawList::Item& item)
{
    const auto bitsOf = [](const Tracked* asset) { return asset ? uint64_t(asset->GetHandle().slot) & 0xfffff : 0; };
    // From the top: 20 bits of material, 20 of mesh, 8 of sub-mesh and 1 for mirroring. These 49
    // fit below the queue. Different items may share a key, as higher bits are cut off; IsCopyOf()
    // compares them in full.
    return bitsOf(item.material) << 29 | bitsOf(item.mesh) << 9 | uint64_t(item.subMesh & 0xff) << 1 | item.isMirrored;
}

// Falls as the depth grows, on both sides of zero.
uint64_t FarthestFirstKey(float depth)
{
    // The bits of a positive float grow with its value, so they are inverted: depth 2 gives
    // 0x3fffffff and depth 1 gives 0x407fffff, which comes later. Negative depths keep their sign
    // bit and so follow all positive ones.
    const auto bits = std::bit_cast<uint32_t>(depth);
    return std::signbit(depth) ? bits : ~bits & 0x7fffffff;
}

}  // namespace

bool DrawList::Item::IsCopyOf(const Item& other) const
{
    // Loose quads have no mesh and are never copies, as each item has its own indices. Pose and
    // tint may differ, being given per instance.
    return mesh && mesh == other.mesh && subMesh == other.subMesh && material == other.material &&
           isMirrored == other.isMirrored && bones == other.bones;
}

void DrawList::Begin(const Camera& camera)
{
    m_Eye = camera.GetTransform().Position();
    m_EyeRotation = camera.GetTransform().Rotation();
    m_Forward = m_EyeRotation * kForward;
    m_IsOrthographic = camera.IsOrthographic();
    // The pixels that one metre covers at a distance of one metre. With a 90 degree view 1000
    // pixels high that is 500, so at a bias of 1 the smallest radius is 0.002. An orthographic
    // view does not shrink with distance, and 0 makes nothing too small.
    const float pixelsPerUnit = camera.Projection()[1][1] * float(camera.PixelHeight()) / 2;
    m_SmallestRadius = m_IsOrthographic ? 0 : 1 / (pixelsPerUnit * Quality::LodBias());

    m_Items.clear();
    m_Turns.clear();
    m_Bones.clear();
    m_Loose.Clear();
    // The quads are written to sub-mesh 0, which must exist.
    m_Loose.subMeshes.resize(1);
}

Vec3 DrawList::SightTo(Vec3 point) const
{
    return m_IsOrthographic ? m_Forward : Normalized(point - m_Eye);
}

bool DrawList::IsTooSmall(const Bounds& bounds) const
{
    // Compared as squares, to spare the roots. With a smallest radius of 0.002, a box 100 m away
    // is too small if its extents are shorter than 0.2 m.
    return SqrMagnitude(bounds.extents) < SqrMagnitude(bounds.center - m_Eye) * m_SmallestRadius * m_SmallestRadius;
}

Mat4 DrawList::Relative(const Mat4& localToWorld) const
{
    Mat4 relative = localToWorld;
    relative[3] -= Vec4(m_Eye, 0);
    return relative;
}

DrawList::Item& DrawList::Add(Mesh* mesh, int subMesh, Material& material, const Mat4& localToWorld, Vec3 center)
{
    const Instance instance{RowsOf(Relative(localToWorld)), {255, 255, 255}};
    Item& item = m_Items.emplace_back(Item{mesh, subMesh, &material, instance, Mirrors(localToWorld)});
    const int queue = Clamp(material.Queue(), 0, kMaxQueue);
    // Up to the sky's queue, equal materials and meshes are brought together to be drawn as
    // copies; beyond it the farthest comes first, so that nearer things blend over it.
    const uint64_t within = queue <= kSkyQueue ? SolidKey(item) : FarthestFirstKey(Dot(center - m_Eye, m_Forward));
    m_Turns.push_back({uint64_t(queue) << kQueueShift | within, uint32_t(m_Items.size() - 1)});
    // The reference holds only until the next item is added, which may move them all.
    return item;
}

void DrawList::AddMesh(Mesh& mesh, int subMesh, Material& material, const Mat4& localToWorld, Vec3 center, Color32 tint)
{
    // A sky mesh without colours of its own is replaced by the shared rows, and its transform and
    // tint are not used.
    if (material.GetShader() == Shader::Sky && !mesh.HasColors())
        AddSky(material);
    else
        Add(&mesh, subMesh, material, localToWorld, center).instance.tint = tint;
}

void DrawList::AddSky(Material& material)
{
    Add(&SkyMesh(), 0, material, Mat4(1), m_Eye);
}

void DrawList::BeginSkeleton()
{
    m_SkeletonStart = uint32_t(m_Bones.size());
}

void DrawList::AddBone(const Mat4& localToWorld, const Mat4& bindPose)
{
    // The bind pose applies first, taking a vertex from the mesh into the bone's space.
    m_Bones.push_back(RowsOf(Relative(localToWorld) * bindPose));
}

void DrawList::AddSkinnedMesh(Mesh& mesh, int subMesh, Material& material, const Mat4& rootToWorld)
{
    Item& item = Add(&mesh, subMesh, material, rootToWorld, Vec3(rootToWorld[3]));
    // The range ends at the bones added so far, so they must all come before this call. Several
    // sub-meshes can share one skeleton.
    item.bones = {m_SkeletonStart, uint32_t(m_Bones.size()) - m_SkeletonStart};
}

void DrawList::BeginQuads(Material& material, Vec3 origin)
{
    Item& item = Add(nullptr, 0, material, ComposeMatrix(origin, kNoRotation, kOne), origin);
    item.looseIndices.first = uint32_t(m_Loose.subMeshes[0].size());
}

void DrawList::AddQuad(const std::array<Corner, 4>& corners)
{
    m_Loose.AddQuad(uint32_t(m_Loose.positions.size()));
    for (const Corner& corner : corners) {
        m_Loose.positions.push_back(corner.offset);
        m_Loose.uvs.push_back(corner.uv);
        m_Loose.colors.push_back(corner.color);
    }
    // The quad joins the newest item, so nothing else may be added between BeginQuads() and its
    // quads.
    Range& indices = m_Items.back().looseIndices;
    indices.count = uint32_t(m_Loose.subMeshes[0].size()) - indices.first;
}

std::span<const DrawList::Turn> DrawList::Sort()
{
    // Equal keys are decided by the item's index, that is, by the order of adding.
    std::sort(m_Turns.begin(), m_Turns.end());
    return m_Turns;
}

std::span<const DrawList::Rows> DrawList::BonesOf(const Item& item) const
{
    return std::span(m_Bones).subspan(item.bones.first, item.bones.count);
}

}  // namespace engine
