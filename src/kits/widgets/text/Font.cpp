/*
 * Picks the typeface for each character of a text and can draw glyphs before they are needed. A
 * font may hand over to a replacement, which Resolved follows to its end, so the chain must never
 * form a loop. Prepare lays out its characters in the resolved font and loads them into the
 * labels' atlas.
 */
#include "kits/widgets/text/Font.h"

#include "engine/render/Graphics.h"
#include "kits/widgets/core/WidgetRoot.h"
#include "kits/widgets/text/GlyphAtlas.h"

namespace kits {
namespace {

Static<Ref<Font>> s_Default;

}  // namespace

DESCRIBE(Font)
{
    FIELD(m_Face);
    FIELD(m_Fallbacks);
    FIELD(m_Replacement);
}

Ref<Font> Font::Default()
{
    if (!*s_Default)
        *s_Default = CreateAsset<Font>();
    return *s_Default;
}

void Font::SetReplacement(const Ref<Font>& font)
{
    // Dropping the old one first makes this font the end of any chain that leads back to it.
    m_Replacement = nullptr;
    // If B is already replaced by A, giving A the replacement B is refused, and A is left with
    // none.
    if (font && &font->Resolved() != this)
        m_Replacement = font;
}

Typeface* Font::TypefaceFor(char32_t character) const
{
    Typeface* main = Typeface::Find(m_Face);
    if (main && main->Has(character))
        return main;
    for (const std::string& path : m_Fallbacks) {
        if (Typeface* fallback = Typeface::Find(path); fallback && fallback->Has(character))
            return fallback;
    }
    return main;
}

void Font::Prepare(std::string_view characters, int size) const
{
    if (!Graphics::IsAvailable())
        return;
    TextLayout layout;
    // Markup is off, so that brackets among the characters are drawn as glyphs.
    layout.Set(characters, Resolved(), {.size = static_cast<float>(size), .usesMarkup = false});
    GlyphAtlas::ForLabels().Load(layout, GlyphAtlas::RasterSize(layout.FontSize() * WidgetRoot::PixelsPerUnit()), 0);
}

}  // namespace kits
