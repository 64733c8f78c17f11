#pragma once

#include "kits/widgets/core/Widget.h"
#include "kits/widgets/text/TextLayout.h"

namespace kits {

// Shows UTF-8 text, with colour markup (see MarkedText). Without a size it is as large as its text, at once. With a
// width it wraps and grows downwards. With a height or a line limit as well, the text shrinks until it fits, but never
// below the least size that reads in the window (`LeastSize`).
class Label : public Widget {
    TYPE(Label, Widget);

public:
    ENUM(Effect, None, Shadow, Outline, OutlineAndShadow);

    // The smallest text that reads on a phone held at arm's length, in the window's own pixels to the em. A window
    // narrower than the layout (`WidgetRoot`) draws a unit in less than a pixel, and there a label grows to this
    // size rather than be drawn smaller; a text that does not fit its box at it loses its last lines.
    static constexpr float kLeastPixels = 14;
    // The least size, in units, in the present window.
    static float LeastSize();

    const std::string& Text() const { return m_Text; }
    void SetText(std::string_view text) { Change(m_Text, text); }
    // The default font, until it is given one.
    Ref<Font> GetFont() const { return m_Font ? m_Font : Font::Default(); }
    void SetFont(const Ref<Font>& font) { Change(m_Font, font); }
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size) { Change(m_FontSize, size); }
    TextAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment alignment) { Change(m_Alignment, alignment); }
    // 0 for any number.
    void SetMaxLines(int lines) { Change(m_MaxLines, lines); }
    // Off for what players have typed.
    void SetUsesMarkup(bool uses) { Change(m_UsesMarkup, uses); }

    Effect GetEffect() const { return m_Effect; }
    void SetEffect(Effect effect) { Change(m_Effect, effect); }
    Color EffectColor() const { return m_EffectColor; }
    void SetEffectColor(Color color) { Change(m_EffectColor, color); }

    // A size that the text is never drawn above (nor below the least), where a group draws its labels at one size; 0
    // for none.
    void SetLargestSize(int size) { Change(m_LargestSize, size); }
    // The size that the text takes in its box, from its own size and without a largest.
    int OwnFittedSize() const;

    // The room that the text really takes.
    Vec2 PrintedSize() const { return Layout().Size(); }
    // Where the text is drawn in the label's own space, with its outline around it and its shadow beneath: what must
    // stay clear of its neighbours.
    Rect InkRect() const;
    const TextLayout& Layout() const;

    void MarkChanged() override;

private:
    // One pass over the glyphs.
    struct Coat {
        float outline;
        Vec2 shift;
        bool isEffect;
    };

    Vec2 ContentSize(Vec2) const override { return glm::ceil(PrintedSize()); }
    bool IsOutOfDate() const override;
    void Build(WidgetGeometry& geometry) override;
    void AddCoat(WidgetGeometry& geometry, const Coat& coat) const;
    Color ColorOf(const TextLayout::Glyph& glyph, float y, bool isEffect) const;
    int RasterSize() const;
    TextStyle StyleAt(int size) const;

    std::string m_Text;
    Ref<Font> m_Font;
    int m_FontSize = 24;
    TextAlignment m_Alignment = TextAlignment::Automatic;
    int m_MaxLines = 0;
    bool m_Shrinks = true;  // or else it loses its last lines
    Vec2 m_Spacing{0};
    bool m_UsesMarkup = true;
    Effect m_Effect = Effect::None;
    Color m_EffectColor = Color::Black();
    float m_EffectSize = 0.09f;  // ems
    int m_LargestSize = 0;

    mutable TextLayout m_Layout;
    mutable const Font* m_LaidOutIn = nullptr;
    mutable float m_LaidOutAtLeast = 0;
    const Font* m_BuiltIn = nullptr;
    float m_BuiltAtLeast = 0;
    int m_BuiltAtSize = 0;
    uint32_t m_BuiltOnAtlas = 0;
};

}  // namespace kits
