#pragma once

#include "engine/render/CoverageTexture.h"
#include "kits/widgets/text/TextLayout.h"

namespace kits {

// Glyphs as pictures, drawn when they are first wanted and packed into a texture. The texture begins an eighth as tall
// as it is wide, and is replaced by one twice as tall, with the same glyphs at the same pixels, whenever it is full, up
// to a square. When a square is full a new short one is begun. Texts that were built on an old texture keep it until
// they change, and it is destroyed once none holds it; those that would rather follow the glyphs to a taller one watch
// Version().
class GlyphAtlas {
public:
    struct Cell {
        Rect rect;  // from the pen, in ems
        Rect uv;

        Rect At(Vec2 pen, float fontSize) const { return {pen + rect.Min() * fontSize, rect.Size() * fontSize}; }
    };

    static GlyphAtlas& ForLabels();
    // Apart from the labels', because it needs mip maps and room between its cells.
    static GlyphAtlas& ForScenery();
    // The size to draw glyphs at that will be `pixels` high: larger than that, so that they stay sharp between pixels.
    static int RasterSize(float pixels);

    GlyphAtlas(int side, int gap) : m_Side(side), m_Gap(gap) {}

    // Gives a texture that holds all glyphs of the layout, plain and with an outline of `outline` ems.
    Ref<Texture> Load(const TextLayout& layout, int size, float outline);
    // A glyph of the layout that was loaded last.
    Cell Find(const TextLayout::Glyph& glyph, int size, float outline) const;
    // Changes when the glyphs move to a taller texture.
    uint32_t Version() const { return m_Version; }

private:
    using Key = std::tuple<const Typeface*, uint32_t, int, int>;

    static Key KeyOf(const TextLayout::Glyph& glyph, int size, float outline);
    bool Add(const TextLayout::Glyph& glyph, int size, float outline);
    std::optional<glm::ivec2> Reserve(glm::ivec2 size);
    void BeginTexture();
    void GrowTexture();

    int m_Side;
    int m_Gap;
    Ref<CoverageTexture> m_Texture;
    std::vector<Ref<CoverageTexture>> m_Outgrown;  // destroyed once nothing else holds them
    std::map<Key, Cell> m_Cells;                   // the `uv` in pixels
    glm::ivec2 m_Cursor{0};
    int m_RowHeight = 0;
    uint32_t m_Version = 0;
};

}  // namespace kits
