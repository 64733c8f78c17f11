#pragma once

#include "engine/render/CoverageTexture.h"
#include "kits/widgets/text/TextLayout.h"

namespace kits {

// Glyphs as pictures, drawn when they are first wanted and packed into a texture. When that is full a new one is begun;
// texts that were built on the old one keep it until they change.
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

private:
    using Key = std::tuple<const Typeface*, uint32_t, int, int>;

    static Key KeyOf(const TextLayout::Glyph& glyph, int size, float outline);
    bool Add(const TextLayout::Glyph& glyph, int size, float outline);
    std::optional<glm::ivec2> Reserve(glm::ivec2 size);
    void BeginTexture();

    int m_Side;
    int m_Gap;
    Ref<CoverageTexture> m_Texture;
    std::map<Key, Cell> m_Cells;
    glm::ivec2 m_Cursor{0};
    int m_RowHeight = 0;
};

}  // namespace kits
