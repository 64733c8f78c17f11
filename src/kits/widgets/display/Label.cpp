/*
 * Lays out a label's text on demand and turns it into textured quads, with one pass each for the
 * shadow, the outline and the letters. Layout() keeps its result until the font or the least size
 * changes or MarkChanged drops it, and both measuring and drawing go through it. Build records
 * what it drew with, so that IsOutOfDate can tell when the quads no longer match the window or the
 * glyph atlas.
 */
#include "kits/widgets/display/Label.h"

#include "kits/widgets/core/WidgetRoot.h"
#include "kits/widgets/text/GlyphAtlas.h"

namespace kits {
namespace {

constexpr float kCapitalHeight = 0.75f;  // ems
constexpr float kShadowDrop = 0.65f;     // of the size of the effect

}  // namespace

DESCRIBE(Label)
{
    FIELD(m_Text);
    FIELD(m_Font);
    FIELD(m_FontSize);
    FIELD(m_Alignment);
    FIELD(m_MaxLines);
    FIELD(m_Shrinks);
    FIELD(m_Spacing);
    FIELD(m_UsesMarkup);
    FIELD(m_Effect);
    FIELD(m_EffectColor);
    FIELD(m_EffectSize);
    METHOD(SetText);
}

float Label::LeastSize()
{
    return kLeastPixels / WidgetRoot::PixelsPerUnit();
}

const TextLayout& Label::Layout() const
{
    const Font& font = GetFont()->Resolved();
    // Both keys are exchanged on each call, outside any short circuit, so neither stays stale
    // after a new layout.
    const bool isNewFont = std::exchange(m_LaidOutIn, &font) != &font;
    const float least = LeastSize();
    if (std::exchange(m_LaidOutAtLeast, least) != least || isNewFont) {
        const int size = m_LargestSize > 0 ? std::min(m_FontSize, m_LargestSize) : m_FontSize;
        m_Layout.Set(m_Text, font, StyleAt(size));
    }
    return m_Layout;
}

// Lays out in a local object, which leaves the cached layout and its keys alone. Rounding down
// keeps the answer from exceeding the size that fits.
int Label::OwnFittedSize() const
{
    TextLayout layout;
    layout.Set(m_Text, GetFont()->Resolved(), StyleAt(m_FontSize));
    return FloorToInt(layout.FontSize());
}

TextStyle Label::StyleAt(int size) const
{
    const float least = LeastSize();
    // At half a pixel per unit the least size is 14 / 0.5 = 28 units, so a font size of 24 is
    // raised to 28 here.
    return {.size = std::max(static_cast<float>(size), least),
            .least = least,
            .box = GivenSize(),
            .maxLines = m_MaxLines,
            .shrinks = m_Shrinks,
            .spacing = m_Spacing,
            .usesMarkup = m_UsesMarkup};
}

void Label::MarkChanged()
{
    Widget::MarkChanged();
    // No font has a null address, so the next Layout() is bound to lay out again.
    m_LaidOutIn = nullptr;
}

bool Label::IsOutOfDate() const
{
    // RasterSize() has to come first: it calls Layout(), which refreshes the two m_LaidOut keys
    // compared after it.
    return RasterSize() != m_BuiltAtSize || m_LaidOutIn != m_BuiltIn || m_LaidOutAtLeast != m_BuiltAtLeast ||
           m_BuiltOnAtlas != GlyphAtlas::ForLabels().Version();
}

void Label::Build(WidgetGeometry& geometry)
{
    const bool hasOutline = m_Effect == Effect::Outline || m_Effect == Effect::OutlineAndShadow;
    const bool hasShadow = m_Effect == Effect::Shadow || m_Effect == Effect::OutlineAndShadow;
    const float outline = hasOutline ? m_EffectSize : 0;
    // Also refreshes the layout, so the keys copied below belong to the glyphs drawn.
    m_BuiltAtSize = RasterSize();
    m_BuiltIn = m_LaidOutIn;
    m_BuiltAtLeast = m_LaidOutAtLeast;
    geometry.texture = GlyphAtlas::ForLabels().Load(Layout(), m_BuiltAtSize, outline);
    // Read after Load, so that a change of version made by loading does not count against this
    // build.
    m_BuiltOnAtlas = GlyphAtlas::ForLabels().Version();

    if (hasShadow)
        AddCoat(geometry, {outline, Vec2(0, -kShadowDrop * m_EffectSize * Layout().FontSize()), true});
    if (hasOutline)
        AddCoat(geometry, {outline, Vec2(0), true});
    AddCoat(geometry, {0, Vec2(0), false});
}

Rect Label::InkRect() const
{
    const TextLayout& layout = Layout();
    const Rect box = LocalRect();
    const Vec2 pivot = PivotOffset(GetPivot());
    const Vec2 printed = glm::min(layout.Size(), box.Size());
    const Vec2 empty = box.Size() - printed;
    Rect ink(box.Min() + Vec2(empty.x * AlignmentFraction(m_Alignment, pivot), empty.y * pivot.y), printed);
    const bool hasOutline = m_Effect == Effect::Outline || m_Effect == Effect::OutlineAndShadow;
    const bool hasShadow = m_Effect == Effect::Shadow || m_Effect == Effect::OutlineAndShadow;
    const float outline = hasOutline ? m_EffectSize * layout.FontSize() : 0;
    const float drop = hasShadow ? kShadowDrop * m_EffectSize * layout.FontSize() : 0;
    // At 24 units and the default effect size, an outline adds 2.16 on each side and a shadow
    // 1.404 more below.
    return {ink.Min() - Vec2(outline, outline + drop), ink.Size() + Vec2(2 * outline, 2 * outline + drop)};
}

void Label::AddCoat(WidgetGeometry& geometry, const Coat& coat) const
{
    const TextLayout& layout = Layout();
    const Rect box = LocalRect();
    const Vec2 pivot = PivotOffset(GetPivot());
    const float alignment = AlignmentFraction(m_Alignment, pivot);
    const float top = box.YMax() - (box.height - layout.Size().y) * (1 - pivot.y);

    for (const TextLayout::Glyph& glyph : layout.Glyphs()) {
        const GlyphAtlas::Cell cell = GlyphAtlas::ForLabels().Find(glyph, m_BuiltAtSize, coat.outline);
        const Rect rect = cell.At(glyph.pen, layout.FontSize());
        // Each line is aligned by its own width, while the pivot places the block as a whole in
        // height.
        const Vec2 origin = Vec2(box.x + (box.width - glyph.lineWidth) * alignment, top) + coat.shift;
        geometry.AddQuad({origin + rect.Min(), rect.Size()}, cell.uv, ColorOf(glyph, rect.y, coat.isEffect),
                         ColorOf(glyph, rect.YMax(), coat.isEffect));
    }
}

// Markup takes the place of the label's colour and gradient, and fades the effect with the letter.
Color Label::ColorOf(const TextLayout::Glyph& glyph, float y, bool isEffect) const
{
    if (isEffect)
        return m_EffectColor.WithAlpha(m_EffectColor.a * (glyph.color ? Color(*glyph.color).a : 1));
    if (glyph.color)
        return *glyph.color;
    // 0 at the baseline and 1 at the top of a capital: at 24 units, 9 above the baseline gives 9 /
    // 18 = 0.5.
    return OpaqueColor() * GradientAt((y - glyph.baseline) / (kCapitalHeight * m_Layout.FontSize()));
}

int Label::RasterSize() const
{
    return GlyphAtlas::RasterSize(Layout().FontSize() * WidgetRoot::PixelsPerUnit());
}

}  // namespace kits
