#include "kits/widgets/text/TextLayout.h"

#include "engine/core/Strings.h"
#include "kits/widgets/text/LineBreaks.h"

namespace kits {
namespace {

constexpr float kSlack = 0.01f;

// Letters are what decides the typeface: a joiner or a mark stays with the one before it.
bool ClingsToPrevious(char32_t c)
{
    return (c >= 0x0300 && c <= 0x036f) || (c >= 0x200b && c <= 0x200d) || (c >= 0xfe00 && c <= 0xfe0f);
}

}  // namespace

float AlignmentFraction(TextAlignment alignment, Vec2 pivotOffset)
{
    switch (alignment) {
    case TextAlignment::Left: return 0;
    case TextAlignment::Center: return 0.5f;
    case TextAlignment::Right: return 1;
    default: return pivotOffset.x;
    }
}

void TextLayout::Set(std::string_view text, const Font& font, const TextStyle& style)
{
    m_Style = style;
    m_Text.Parse(text, style.usesMarkup);
    Shape(font);
    Fit();
    PlaceGlyphs();
}

std::string TextLayout::LineText(int line) const
{
    const auto characterOf = [this](size_t glyph) {
        return glyph < m_Shaped.size() ? m_Shaped[glyph].character : m_Text.characters.size();
    };
    const size_t first = characterOf(m_Lines.at(line).first);
    return EncodeUtf8(std::u32string_view(m_Text.characters).substr(first, characterOf(m_Lines[line].end) - first));
}

void TextLayout::Shape(const Font& font)
{
    const std::u32string& text = m_Text.characters;
    m_Typefaces.clear();
    for (const char32_t character : text) {
        const bool clings = !m_Typefaces.empty() && ClingsToPrevious(character);
        m_Typefaces.push_back(clings ? m_Typefaces.back() : font.TypefaceFor(std::max(character, U' ')));
    }

    m_Shaped.clear();
    for (size_t first = 0, end = 0; first < text.size(); first = end) {
        while (end < text.size() && m_Typefaces[end] == m_Typefaces[first])
            ++end;
        if (m_Typefaces[first])
            m_Typefaces[first]->Shape(text, first, end - first, m_Shaped);
    }
}

void TextLayout::Fit()
{
    m_FontSize = m_Style.size;
    const auto fits = [this] {
        const bool isLowEnough = m_Style.box.y <= 0 || m_FontSize <= m_Style.box.y;
        return BreakLines() && m_Lines.size() <= LineLimit() && isLowEnough;
    };
    const bool canShrink = m_Style.shrinks && m_Style.box != Vec2(0);
    bool doesFit = fits();
    while (!doesFit && canShrink && m_FontSize > m_Style.least) {
        m_FontSize = std::max(m_FontSize - 1, m_Style.least);
        doesFit = fits();
    }
    m_ShowsAll = doesFit;
    m_Lines.resize(std::min(m_Lines.size(), LineLimit()));
}

bool TextLayout::BreakLines()
{
    m_Lines.clear();
    bool cutsWord = false;
    for (size_t first = 0;;) {
        size_t end = FindLineEnd(first, cutsWord);
        if (LeavesLoneCharacter(end))
            end = PreviousBreak(first, end);
        else
            end = EvenedEnd(first, end);
        AddLine(first, end);
        if (end == m_Shaped.size())
            return !cutsWord;
        first = CharacterAt(end) == '\n' ? end + 1 : end;
    }
}

size_t TextLayout::FindLineEnd(size_t first, bool& cutsWord) const
{
    const float room = Room();
    // A break within a phrase of Japanese is taken only where the line has no other, and one after a hyphen only where
    // the whole word does not fit on a line of its own: "что-то" moves down whole.
    size_t lastBreak = first, lastHyphen = first, lastSplit = first, lastCluster = first, at = first;
    for (float width = 0; at < m_Shaped.size() && CharacterAt(at) != '\n'; ++at) {
        if (at > first && IsClusterStart(at)) {
            lastCluster = at;
            if (MayBreakBefore(at))
                (SplitsPhraseBefore(at) ? lastSplit : CharacterBefore(at) == '-' ? lastHyphen : lastBreak) = at;
        }
        width += Advance(at);
        if (width > room && !IsBlank(CharacterAt(at))) {
            const bool hyphenates = lastHyphen > lastBreak && (lastBreak == first || WordWidth(lastBreak) > room);
            const size_t best = hyphenates ? lastHyphen : lastBreak > first ? lastBreak : lastSplit;
            cutsWord |= best == first;
            if (lastCluster > first)
                return best > first ? best : lastCluster;
        }
    }
    return at;
}

// From a break to the next blank or break that is not a hyphen's.
float TextLayout::WordWidth(size_t first) const
{
    float width = 0;
    for (size_t at = first; at < m_Shaped.size() && CharacterAt(at) != '\n' && !IsBlank(CharacterAt(at)); ++at) {
        if (at > first && IsClusterStart(at) && MayBreakBefore(at) && CharacterBefore(at) != '-')
            break;
        width += Advance(at);
    }
    return width;
}

float TextLayout::Room() const
{
    return m_Style.box.x > 0 ? m_Style.box.x + m_Style.spacing.x + kSlack : kInfinity;
}

bool TextLayout::LeavesLoneCharacter(size_t end) const
{
    if (end == m_Shaped.size() || CharacterAt(end) == '\n')
        return false;
    const std::u32string_view text = m_Text.characters;
    const size_t from = m_Shaped[end].character;
    const size_t to = std::min(text.find(U'\n', from), text.size());
    return IsLoneCharacter(text.substr(from, to - from));
}

// A paragraph whose last line would be one word alone gives it the word before it too, where both still fit and the
// line above stays the longer: "Hang up your goggles for / now?" reads better as "Hang up your goggles / for now?".
size_t TextLayout::EvenedEnd(size_t first, size_t end) const
{
    if (end == m_Shaped.size() || CharacterAt(end) == '\n')
        return end;
    size_t last = end;
    for (; last < m_Shaped.size() && CharacterAt(last) != '\n'; ++last)
        if (IsWrittenWithoutBlanks(CharacterAt(last)) || (last > end && IsClusterStart(last) && MayBreakBefore(last)))
            return end;
    // The word given down is whole: a hyphen within it is no place to part it.
    size_t earlier = PreviousBreak(first, end);
    while (earlier != end && earlier > first && CharacterBefore(earlier) == '-') {
        const size_t before = PreviousBreak(first, earlier);
        earlier = before == earlier ? end : before;
    }
    if (earlier == end || earlier <= first)
        return end;
    float rest = 0, above = 0;
    for (size_t at = earlier; at < last; ++at)
        rest += Advance(at);
    size_t aboveEnd = earlier;
    while (aboveEnd > first && IsBlank(CharacterAt(aboveEnd - 1)))
        --aboveEnd;
    for (size_t at = first; at < aboveEnd; ++at)
        above += Advance(at);
    const float room = Room();
    return rest <= room && rest <= above ? earlier : end;
}

// The last place before the end where the line may break without splitting a phrase, or, when the line already ends
// within one, the last where it may break at all; the end itself when there is none.
size_t TextLayout::PreviousBreak(size_t first, size_t end) const
{
    const bool endSplits = SplitsPhraseBefore(end);
    size_t split = end;
    for (size_t at = end - 1; at > first; --at) {
        if (!IsClusterStart(at) || !MayBreakBefore(at))
            continue;
        if (!SplitsPhraseBefore(at))
            return at;
        if (endSplits && split == end)
            split = at;
    }
    return split;
}

bool TextLayout::IsClusterStart(size_t glyph) const
{
    return m_Shaped[glyph].character != m_Shaped[glyph - 1].character;
}

bool TextLayout::SplitsPhraseBefore(size_t glyph) const
{
    const size_t character = m_Shaped[glyph].character;
    const char32_t twoBefore = character >= 2 ? m_Text.characters[character - 2] : U' ';
    return SplitsPhrase(twoBefore, CharacterBefore(glyph), CharacterAt(glyph));
}

bool TextLayout::MayBreakBefore(size_t glyph) const
{
    return MayBreakBetween(CharacterBefore(glyph), CharacterAt(glyph));
}

void TextLayout::AddLine(size_t first, size_t end)
{
    // Blanks that the author put at the end count; those that a wrap left there don't.
    const bool isWrapped = end < m_Shaped.size() && CharacterAt(end) != '\n';
    while (isWrapped && end > first && IsBlank(CharacterAt(end - 1)))
        --end;
    float width = end > first ? -m_Style.spacing.x : 0;
    for (size_t at = first; at < end; ++at)
        width += Advance(at);
    m_Lines.push_back({first, end, width});
}

void TextLayout::PlaceGlyphs()
{
    m_Glyphs.clear();
    m_Size = {0, LinePitch() * static_cast<float>(m_Lines.size()) - m_Style.spacing.y};
    float baseline = -kBaseline * m_FontSize;
    for (const Line& line : m_Lines) {
        Vec2 pen(0, baseline);
        for (size_t at = line.first; at < line.end; ++at) {
            const Typeface::Shaped& shaped = m_Shaped[at];
            if (!IsBlank(CharacterAt(at)))
                m_Glyphs.push_back({m_Typefaces[shaped.character], shaped.glyph, m_Text.colors[shaped.character],
                                    pen + shaped.offset * m_FontSize, line.width, baseline});
            pen.x += Advance(at);
        }
        m_Size.x = std::max(m_Size.x, line.width);
        baseline -= LinePitch();
    }
}

// The room above the first line and below the last may lie outside the box.
size_t TextLayout::LineLimit() const
{
    int limit = m_Style.maxLines > 0 ? m_Style.maxLines : std::numeric_limits<int>::max();
    if (m_Style.box.y > 0)
        limit = Clamp(1 + FloorToInt((m_Style.box.y - m_FontSize + kSlack) / LinePitch()), 1, limit);
    return static_cast<size_t>(limit);
}

float TextLayout::Advance(size_t glyph) const
{
    const float advance = m_Shaped[glyph].advance;
    return advance > 0 ? advance * m_FontSize + m_Style.spacing.x : 0;
}

}  // namespace kits
