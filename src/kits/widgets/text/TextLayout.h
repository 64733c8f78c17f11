#pragma once

#include "kits/widgets/text/Font.h"
#include "kits/widgets/text/Markup.h"
#include "kits/widgets/text/Typeface.h"

namespace kits {

// Automatic keeps to the side that the pivot is on.
ENUM(TextAlignment, Automatic, Left, Center, Right);

// From 0 for left to 1 for right.
float AlignmentFraction(TextAlignment alignment, Vec2 pivotOffset);

struct TextStyle {
    float size = 24;
    float least = 6;      // what it shrinks to at the most
    Vec2 box{0};          // 0 leaves an axis free
    int maxLines = 0;     // 0 for any number
    bool shrinks = true;  // what still does not fit loses its last lines
    Vec2 spacing{0};      // added between characters and between lines
    bool usesMarkup = true;
};

// A text shaped, broken into lines and fitted to a box. It needs no renderer, and reuses its memory.
class TextLayout {
public:
    // Both in ems. The baseline lies so that capitals stand in the middle of their line.
    static constexpr float kLineHeight = 1.25f;
    static constexpr float kBaseline = 0.99f;

    struct Glyph {
        Typeface* typeface;
        uint32_t index;
        std::optional<Color32> color;
        Vec2 pen;  // x from the start of its line, y from the top of the text
        float lineWidth;
        float baseline;
    };

    void Set(std::string_view text, const Font& font, const TextStyle& style);

    // Those that leave a mark.
    std::span<const Glyph> Glyphs() const { return m_Glyphs; }
    Vec2 Size() const { return m_Size; }
    int LineCount() const { return static_cast<int>(m_Lines.size()); }
    // The style's, or less when it had to shrink.
    float FontSize() const { return m_FontSize; }
    // False when the box lost lines or cut a word, even at the least size.
    bool ShowsAll() const { return m_ShowsAll; }
    // The characters of a line, without markup.
    std::string LineText(int line) const;

private:
    // A range of m_Shaped.
    struct Line {
        size_t first;
        size_t end;
        float width;
    };

    void Shape(const Font& font);
    void Fit();
    // Answers false when a word had to be cut.
    bool BreakLines();
    size_t FindLineEnd(size_t first, bool& cutsWord) const;
    float WordWidth(size_t first) const;
    // The width that a line may take.
    float Room() const;
    // Whether the rest of the paragraph after a wrap would be one character alone on its line.
    bool LeavesLoneCharacter(size_t end) const;
    size_t PreviousBreak(size_t first, size_t end) const;
    size_t EvenedEnd(size_t first, size_t end) const;
    bool IsClusterStart(size_t glyph) const;
    bool MayBreakBefore(size_t glyph) const;
    bool SplitsPhraseBefore(size_t glyph) const;
    void AddLine(size_t first, size_t end);
    void PlaceGlyphs();

    size_t LineLimit() const;
    float LinePitch() const { return m_FontSize * kLineHeight + m_Style.spacing.y; }
    float Advance(size_t glyph) const;
    char32_t CharacterAt(size_t glyph) const { return m_Text.characters[m_Shaped[glyph].character]; }
    char32_t CharacterBefore(size_t glyph) const { return m_Text.characters[m_Shaped[glyph].character - 1]; }

    TextStyle m_Style;
    MarkedText m_Text;
    std::vector<Typeface*> m_Typefaces;  // for each character
    std::vector<Typeface::Shaped> m_Shaped;
    std::vector<Line> m_Lines;
    std::vector<Glyph> m_Glyphs;
    float m_FontSize = 0;
    bool m_ShowsAll = true;
    Vec2 m_Size{0};
};

}  // namespace kits
