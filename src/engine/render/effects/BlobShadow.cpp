#include "engine/render/effects/BlobShadow.h"

#include "engine/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

DESCRIBE(BlobShadow)
{
    FIELD(m_Size);
    FIELD(m_Color);
}

namespace {

constexpr float kLift = 0.03f;
constexpr uint32_t kSides = 16;

Static<Ref<Mesh>> s_Disc;
Static<Ref<Material>> s_Material;

// Its rings fade by their vertex colours, which is cheaper than a texture.
MeshData SoftDisc()
{
    constexpr std::array<std::pair<float, float>, 4> kRadiusAndOpacity{
        {{0, 1}, {0.27f, 0.92f}, {0.41f, 0.3f}, {0.5f, 0}}};
    MeshData disc;
    MeshData::Indices& indices = disc.subMeshes.emplace_back();
    for (const auto& [radius, opacity] : kRadiusAndOpacity) {
        const auto ring = uint32_t(disc.positions.size());
        for (uint32_t side = 0; side < kSides; ++side) {
            disc.positions.push_back(AngleAxis(360.0f * float(side) / kSides, kUp) * kForward * radius);
            disc.colors.push_back(Color::White().WithAlpha(opacity));
            const uint32_t here = ring + side;
            const uint32_t next = ring + (side + 1) % kSides;
            if (ring > 0)
                indices.insert(indices.end(), {here - kSides, here, next, here - kSides, next, next - kSides});
        }
    }
    return disc;
}

}  // namespace

// Shadows lie under all else that is see-through, and so are drawn together.
Ref<Material> BlobShadow::PlainMaterial() const
{
    if (!*s_Material) {
        *s_Material = CreateAsset<Material>(Shader::Transparent);
        (*s_Material)->SetName("Blob Shadow");
        (*s_Material)->SetQueue(kSeeThroughQueue - 1);
    }
    return *s_Material;
}

Bounds BlobShadow::WorldBounds() const
{
    return Bounds(kZero, {m_Size.x, 2 * kLift, m_Size.y}).Transformed(GetTransform().LocalToWorld());
}

void BlobShadow::Submit(DrawList& list)
{
    if (!*s_Disc)
        *s_Disc = CreateAsset<Mesh>(SoftDisc());
    const Mat4 pose = GetTransform().LocalToWorld() * ComposeMatrix(kUp * kLift, kNoRotation, {m_Size.x, 1, m_Size.y});
    list.AddMesh(**s_Disc, 0, MaterialToDraw(0), pose, GetTransform().Position(), m_Color);
}

}  // namespace engine
