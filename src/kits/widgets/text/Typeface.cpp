/*
 * Opens each font file once and reads it with two libraries: HarfBuzz turns characters into placed
 * glyphs, and FreeType says which characters the font has and draws the glyphs. Both number the
 * glyphs as the font does, so what Shape returns can be handed to Rasterize. Shaping reuses one
 * buffer per typeface, so two calls on the same one must not overlap.
 */
#include "kits/widgets/text/Typeface.h"

#include "engine/assets/Resources.h"

#include <freetype/freetype.h>
#include <freetype/ftstroke.h>
#include <hb.h>

namespace kits {
namespace {

Static<std::map<std::string, std::unique_ptr<Typeface>>> s_Loaded;

// FreeType takes the stroke's radius in 64ths of a pixel: 1.5 pixels become 96.
constexpr float kFixedPointOne = 64;

void Grow(FT_Library library, FT_Glyph& glyph, float pixels)
{
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0)
        return;
    FT_Stroker_Set(stroker, RoundToInt(pixels * kFixedPointOne), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                   0);
    // Puts the outer border in place of the glyph and frees the old one. The result is a larger
    // filled shape, not a ring.
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

Typeface::Bitmap ToBitmap(const FT_BitmapGlyphRec& glyph)
{
    const FT_Bitmap& source = glyph.bitmap;
    Image image(static_cast<int>(source.width), static_cast<int>(source.rows));
    for (int y = 0; y < image.height; ++y) {
        // FreeType's rows run from the top down and the image's from the bottom up, so of 10 rows,
        // row 0 lands at y = 9. Rows are `pitch` bytes apart, which may be more than the width.
        for (int x = 0; x < image.width; ++x)
            image.At(x, image.height - 1 - y) = Color32(255, 255, 255, source.buffer[y * source.pitch + x]);
    }
    const Vec2 corner(glyph.left, glyph.top - image.height);
    return {std::move(image), corner};
}

}  // namespace

struct Typeface::Libraries {
    FT_Library rasterizer = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();
};

Typeface* Typeface::Find(const std::string& path)
{
    const auto [entry, isNew] = s_Loaded->try_emplace(path);
    // A path that fails keeps its null entry, so it is neither loaded nor reported again.
    if (isNew) {
        const Ref<TextAsset> file = Resources::Load<TextAsset>(path);
        std::unique_ptr<Typeface> typeface(new Typeface(file ? file->Text() : std::string()));
        if (typeface->m_Libraries->face)
            entry->second = std::move(typeface);
        else
            Log::Error(fmt::format("There is no font at \"{}\"", path));
    }
    return entry->second.get();
}

// Neither library copies the bytes: m_Bytes must stay unchanged for as long as they are open. The
// destructor closes them before the members go.
Typeface::Typeface(std::string bytes) : m_Bytes(std::move(bytes)), m_Libraries(std::make_unique<Libraries>())
{
    FT_Init_FreeType(&m_Libraries->rasterizer);
    FT_New_Memory_Face(m_Libraries->rasterizer, reinterpret_cast<const FT_Byte*>(m_Bytes.data()),
                       static_cast<FT_Long>(m_Bytes.size()), 0, &m_Libraries->face);

    hb_blob_t* blob = hb_blob_create(m_Bytes.data(), static_cast<unsigned>(m_Bytes.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    m_Libraries->shaper = hb_font_create(face);
    // The font holds on to the face and the face to the blob, so only these local references end
    // here.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

Typeface::~Typeface()
{
    hb_buffer_destroy(m_Libraries->buffer);
    hb_font_destroy(m_Libraries->shaper);
    FT_Done_FreeType(m_Libraries->rasterizer);
}

bool Typeface::Has(char32_t character) const
{
    return FT_Get_Char_Index(m_Libraries->face, character) != 0;
}

void Typeface::Shape(std::u32string_view text, size_t first, size_t count, std::vector<Shaped>& glyphs)
{
    hb_buffer_t* buffer = m_Libraries->buffer;
    hb_buffer_clear_contents(buffer);
    // The whole text goes in as context for the letters at the edges of the range. Clusters
    // therefore count from the start of the text, not from `first`.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(first), static_cast<int>(count));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    // Or else the machine's locale would have a say.
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
    // This fills in only what is still unset, here the script, so direction and language have to
    // come before it.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(m_Libraries->shaper, buffer, nullptr, 0);

    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer, nullptr);
    // No scale is set on the shaper, so it answers in font units: an advance of 600 at 1000 units
    // per em is 0.6.
    const float em = m_Libraries->face->units_per_EM;
    for (unsigned i = 0; i < length; ++i)
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, static_cast<float>(places[i].x_advance) / em,
                          Vec2(places[i].x_offset, places[i].y_offset) / em});
}

Typeface::Bitmap Typeface::Rasterize(uint32_t glyph, int size, float outline)
{
    FT_Face face = m_Libraries->face;
    FT_Glyph shape = nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, size) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face->glyph, &shape) != 0)
        return {};
    if (outline > 0)
        Grow(m_Libraries->rasterizer, shape, outline);

    Bitmap bitmap;
    // On success the bitmap takes the outline's place in `shape`, and on failure the outline
    // stays, so the one release below fits both.
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0)
        bitmap = ToBitmap(*reinterpret_cast<FT_BitmapGlyph>(shape));
    FT_Done_Glyph(shape);
    return bitmap;
}

}  // namespace kits
