/*
 * Keeps a mesh of glyph quads in step with a text. The setters only clear two flags: the layout is
 * then redone when it is next asked for, and the mesh in the late frame. The layout is made at
 * size 1, so its measures are ems, and Em() scales them to the object's own space.
 */
#include "kits/widgets/text/Text3D.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "kits/widgets/text/GlyphAtlas.h"

namespace kits {
namespace {

constexpr int kRasterSize = 72;

}  // namespace

DESCRIBE(Text3D)
{
    FIELD(m_Text);
    FIELD(m_Font);
    FIELD(m_FontSize);
    FIELD(m_CharacterSize);
    FIELD(m_Anchor);
    FIELD(m_Alignment);
    FIELD(m_Color);
    FIELD(m_OutlineWidth);
    FIELD(m_OutlineColor);
    ORDER(1000);
}

Rect Text3D::LocalRect() const
{
    const Vec2 size = Layout().Size() * Em();
    return {-PivotOffset(m_Anchor) * size, size};
}

Bounds Text3D::WorldBounds() const
{
    const Rect rect = LocalRect();
    return Bounds(Vec3(rect.Center(), 0), Vec3(rect.Size(), 0)).Transformed(GetTransform().LocalToWorld());
}

void Text3D::OnLateFrame()
{
    // The mesh holds places in the atlas texture, so a new atlas version makes it stale even when
    // the text is unchanged.
    const bool isOutOfDate = !m_IsBuilt || m_BuiltOnAtlas != GlyphAtlas::ForScenery().Version();
    if (Graphics::IsAvailable() && isOutOfDate) {
        m_IsBuilt = true;
        Build();
    }
}

const TextLayout& Text3D::Layout() const
{
    if (!std::exchange(m_IsLaidOut, true))
        m_Layout.Set(m_Text, (m_Font ? m_Font : Font::Default())->Resolved(), {.size = 1});
    return m_Layout;
}

void Text3D::Build()
{
    if (!m_OwnMesh) {
        m_OwnMesh = CreateAsset<Mesh>();
        SetSharedMesh(m_OwnMesh);
    }
    if (!SharedMaterial())
        SetSharedMaterial(Material::Plain(Shader::Transparent));
    OwnMaterial()->SetMainTexture(GlyphAtlas::ForScenery().Load(Layout(), kRasterSize, m_OutlineWidth));
    // Read after Load, so that a version changed by this very load does not cause another build.
    m_BuiltOnAtlas = GlyphAtlas::ForScenery().Version();

    MeshData& mesh = m_OwnMesh->Edit();
    mesh.subMeshes.resize(1);
    mesh.Clear();
    // The outline's quads go in first, so that the letters are drawn over them.
    if (m_OutlineWidth > 0)
        AddGlyphs(mesh, m_OutlineWidth);
    AddGlyphs(mesh, 0);
}

void Text3D::AddGlyphs(MeshData& mesh, float outline) const
{
    const Rect rect = LocalRect();
    const float alignment = AlignmentFraction(m_Alignment, PivotOffset(m_Anchor));
    for (const TextLayout::Glyph& glyph : Layout().Glyphs()) {
        const GlyphAtlas::Cell cell = GlyphAtlas::ForScenery().Find(glyph, kRasterSize, outline);
        const Vec2 lineStart(rect.x + (rect.width - glyph.lineWidth * Em()) * alignment, rect.YMax());
        // m_Color's alpha is multiplied in below for every glyph, so it is left out here: at 0.5,
        // plain text ends at 0.5 and not at 0.25.
        const Color color = outline > 0 ? m_OutlineColor : glyph.color ? Color(*glyph.color) : m_Color.WithAlpha(1);
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        for (const Vec3& corner : CornersOf(cell.At(lineStart + glyph.pen * Em(), Em())))
            mesh.positions.push_back(corner);
        for (const Vec3& corner : CornersOf(cell.uv))
            mesh.uvs.emplace_back(corner);
        mesh.colors.resize(mesh.positions.size(), color.WithAlpha(color.a * m_Color.a));
        mesh.AddQuad(first);
    }
}

}  // namespace kits
