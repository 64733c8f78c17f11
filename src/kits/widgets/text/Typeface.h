#pragma once

#include "engine/render/Image.h"

#include "Prelude.h"

namespace kits {

// One font file. It shapes in ems, so a layout is the same at every size and in every window.
class Typeface {
public:
    struct Shaped {
        uint32_t glyph;
        uint32_t character;  // the index of the first character of its cluster
        float advance;
        Vec2 offset;
    };

    // A glyph's coverage as white pixels, and where their lower left corner lies from the pen.
    struct Bitmap {
        Image image;
        Vec2 corner{0};
    };

    // The font at a resource path, kept as long as the world. Null, after one error line, when there is none.
    static Typeface* Find(const std::string& path);

    ~Typeface();

    bool Has(char32_t character) const;
    // Appends the glyphs of the `count` characters from `first`.
    void Shape(std::u32string_view text, size_t first, size_t count, std::vector<Shaped>& glyphs);
    // At `size` pixels to the em, grown on all sides by `outline` pixels.
    Bitmap Rasterize(uint32_t glyph, int size, float outline);

private:
    struct Libraries;

    explicit Typeface(std::string bytes);

    std::string m_Bytes;
    std::unique_ptr<Libraries> m_Libraries;
};

}  // namespace kits
