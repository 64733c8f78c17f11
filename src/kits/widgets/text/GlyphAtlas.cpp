/*
 * Draws glyphs on demand and packs them in rows into a texture that is replaced as it fills. Load
 * adds a layout's missing glyphs through Add, which asks Reserve for a place; Reserve grows the
 * texture, or fails once it is a full square, and Load then starts an empty one and adds the
 * layout again. Find reads the cells that Load left, so it must follow a Load of the same layout,
 * size and outline.
 */
#include "kits/widgets/text/GlyphAtlas.h"

namespace kits {
namespace {

Static<GlyphAtlas> s_ForLabels{GlyphAtlas(2048, 2)};
Static<GlyphAtlas> s_ForScenery{GlyphAtlas(1024, 8)};

constexpr float kLargestOversampled = 96;
constexpr int kLargestSize = 256;
constexpr int kSizeStep = 4;
constexpr int kFirstHeightDivisor = 8;

int HalfPixels(int size, float outline)
{
    // Outlines are rounded up to half pixels, so that near widths share a cell: 0.05 ems at size
    // 32 is 3.2 half pixels, hence 4, a radius of 2 pixels.
    return CeilToInt(outline * static_cast<float>(size) * 2);
}

}  // namespace

GlyphAtlas& GlyphAtlas::ForLabels()
{
    return *s_ForLabels;
}

GlyphAtlas& GlyphAtlas::ForScenery()
{
    return *s_ForScenery;
}

int GlyphAtlas::RasterSize(float pixels)
{
    // Twice the height for small text, less for large: 20 pixels gives 40, 60 gives 96, and 100
    // gives 125, which is stepped down to 124.
    const float size = std::min(pixels * 2, std::max(pixels * 1.25f, kLargestOversampled));
    return Clamp(FloorToInt(size / kSizeStep) * kSizeStep, kSizeStep, kLargestSize);
}

Ref<Texture> GlyphAtlas::Load(const TextLayout& layout, int size, float outline)
{
    // What is drawn with them this frame still may be, so they go at its end.
    std::erase_if(m_Outgrown, [](const Ref<CoverageTexture>& texture) {
        // One holder means that only this list still has it.
        const bool isUnused = !texture || texture->HolderCount() == 1;
        if (isUnused)
            Destroy(texture);
        return isUnused;
    });
    const auto addAll = [&] {
        return std::ranges::all_of(layout.Glyphs(), [&](const TextLayout::Glyph& glyph) {
            return Add(glyph, size, 0) && Add(glyph, size, outline);
        });
    };
    if (!m_Texture || !addAll()) {
        BeginTexture();
        addAll();
    }
    return m_Texture;
}

GlyphAtlas::Cell GlyphAtlas::Find(const TextLayout::Glyph& glyph, int size, float outline) const
{
    const auto found = m_Cells.find(KeyOf(glyph, size, outline));
    if (found == m_Cells.end())
        return {};
    // Cells are kept in pixels and divided by the present size here, so they stay right when the
    // texture grows.
    const Vec2 pixels(m_Texture->Size());
    return {found->second.rect, {found->second.uv.Min() / pixels, found->second.uv.Size() / pixels}};
}

GlyphAtlas::Key GlyphAtlas::KeyOf(const TextLayout::Glyph& glyph, int size, float outline)
{
    return {glyph.typeface, glyph.index, size, HalfPixels(size, outline)};
}

bool GlyphAtlas::Add(const TextLayout::Glyph& glyph, int size, float outline)
{
    const Key key = KeyOf(glyph, size, outline);
    if (m_Cells.contains(key))
        return true;
    const Typeface::Bitmap bitmap =
        glyph.typeface->Rasterize(glyph.index, size, static_cast<float>(HalfPixels(size, outline)) / 2);
    const glm::ivec2 extent(bitmap.image.width, bitmap.image.height);
    // Reserve may replace m_Texture, so the paste has to come after it.
    const std::optional<glm::ivec2> place = Reserve(extent);
    if (!place)
        return false;
    m_Texture->PasteCoverage(bitmap.image, place->x, place->y);

    // A cell takes in a clear pixel on each side, so that filtering does not cut its edges.
    const Vec2 padded = Vec2(extent) + 2.0f;
    const auto em = static_cast<float>(size);
    m_Cells[key] = {{(bitmap.corner - 1.0f) / em, padded / em}, {Vec2(*place) - 1.0f, padded}};
    return true;
}

std::optional<glm::ivec2> GlyphAtlas::Reserve(glm::ivec2 size)
{
    // Starts a new row below the tallest glyph of this one. With a side of 2048 and a gap of 2, a
    // glyph 30 wide at x 2020 would need 2052, so it goes to x 2; from y 2 and a row height of 40
    // the new y is 44.
    if (m_Cursor.x + size.x + m_Gap > m_Side)
        m_Cursor = {m_Gap, m_Cursor.y + std::exchange(m_RowHeight, 0) + m_Gap};
    while (m_Cursor.y + size.y + m_Gap > m_Texture->Height()) {
        if (m_Texture->Height() >= m_Side)
            return std::nullopt;
        GrowTexture();
    }
    m_RowHeight = std::max(m_RowHeight, size.y);
    return std::exchange(m_Cursor, m_Cursor + glm::ivec2(size.x + m_Gap, 0));
}

void GlyphAtlas::BeginTexture()
{
    if (m_Texture)
        m_Outgrown.push_back(m_Texture);
    m_Texture = CreateAsset<CoverageTexture>(m_Side, std::max(m_Side / kFirstHeightDivisor, 1));
    m_Texture->SetName("Glyphs");
    // The cells describe places in the old texture and must go with it, or Add would take its
    // glyphs for present.
    m_Cells.clear();
    m_Cursor = glm::ivec2(m_Gap);
    m_RowHeight = 0;
}

// A new texture rather than a taller one in place, so that what was built on the old one draws true until it follows.
void GlyphAtlas::GrowTexture()
{
    const Ref<CoverageTexture> taller = CreateAsset<CoverageTexture>(m_Side, std::min(m_Texture->Height() * 2, m_Side));
    taller->SetName("Glyphs");
    taller->PasteCoverage(m_Texture);
    m_Outgrown.push_back(std::exchange(m_Texture, taller));
    ++m_Version;
}

}  // namespace kits
