/*
 * Splits, trims, pads, compares, parses and changes the case of UTF-8 text. Two layers share the
 * work: splitting, trimming and the comparisons go byte by byte, while case mapping and padding
 * widths go through DecodeUtf8, which reads one character and moves a position past it. AppendUtf8
 * is its counterpart, and both read the same table of forms. Malformed bytes don't raise an error
 * but decode to the replacement character.
 */
#include "engine/core/Strings.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

constexpr size_t kNowhere = std::string_view::npos;

// Cuts the front off `text` until `find` meets no more separators; the rest is the last part.
// "a,,b" gives "a", "" and "b", or just "a" and "b" when empty parts are dropped. A separator of
// size 0 is never searched for, as it would match at once without shortening the text, so the
// whole text is one part.
template <class FindSeparator>
std::vector<std::string> SplitWhere(std::string_view text, size_t separatorSize, EmptyParts empty, FindSeparator find)
{
    std::vector<std::string> parts;
    for (;;) {
        const size_t end = separatorSize > 0 ? find(text) : kNowhere;
        if (const std::string_view part = text.substr(0, end); !part.empty() || empty == EmptyParts::Keep)
            parts.emplace_back(part);
        if (end == kNowhere)
            return parts;
        text.remove_prefix(end + separatorSize);
    }
}

std::string_view WithoutLeading(std::string_view text, std::string_view characters)
{
    // If nothing but such characters is found the search gives npos, and substr throws on a start
    // past the end; the minimum turns that into an empty view.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view WithoutTrailing(std::string_view text, std::string_view characters)
{
    const size_t last = text.find_last_not_of(characters);
    return text.substr(0, last == kNowhere ? 0 : last + 1);
}

std::string PaddingFor(std::string_view text, size_t width, char padding)
{
    // The minimum keeps the unsigned subtraction from wrapping: a width of 5 with 3 characters
    // gives 2 of padding, a width of 2 gives none.
    return std::string(width - std::min(width, Utf8Length(text)), padding);
}

// Every `step`th character from `first` to `last` is a capital, whose small letter lies `offset` further on.
struct CapitalRange {
    char32_t first;
    char32_t last;
    // With 2, capitals and small letters alternate: from Ā on, ā lies one further and is not taken
    // for a capital.
    char32_t step;
    int offset;

    bool Holds(char32_t character) const
    {
        return character >= first && character <= last && (character - first) % step == 0;
    }
};

// The gaps matter: a range running on from Ö to Ø would turn × into ÷. The offset may be negative,
// as ÿ (255) lies 121 before Ÿ (376).
constexpr CapitalRange kCapitals[] = {
    {U'A', U'Z', 1, 32}, {U'À', U'Ö', 1, 32}, {U'Ø', U'Þ', 1, 32},   {U'Ā', U'Į', 2, 1},  {U'Ĳ', U'Ķ', 2, 1},
    {U'Ĺ', U'Ň', 2, 1},  {U'Ŋ', U'Ŷ', 2, 1},  {U'Ÿ', U'Ÿ', 1, -121}, {U'Ź', U'Ž', 2, 1},  {U'Ơ', U'Ơ', 1, 1},
    {U'Ư', U'Ư', 1, 1},  {U'Ạ', U'Ỹ', 2, 1},  {U'Ά', U'Ά', 1, 38},   {U'Έ', U'Ί', 1, 37}, {U'Ό', U'Ό', 1, 64},
    {U'Ύ', U'Ώ', 1, 63}, {U'Α', U'Ρ', 1, 32}, {U'Σ', U'Ϋ', 1, 32},   {U'Ѐ', U'Џ', 1, 80}, {U'А', U'Я', 1, 32},
    {U'Ґ', U'Ҿ', 2, 1},
};

char32_t SmallLetter(char32_t character)
{
    for (const CapitalRange& range : kCapitals)
        if (range.Holds(character))
            return character + range.offset;
    return character;
}

// Tries each range backwards: 'a' (97) less 32 is 65, which the first range holds. A character
// smaller than the offset wraps to a huge number that no range holds.
char32_t CapitalLetter(char32_t character)
{
    for (const CapitalRange& range : kCapitals)
        if (range.Holds(character - range.offset))
            return character - range.offset;
    return character;
}

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t))
{
    std::string mapped;
    // Only a first guess at the size: a stray byte grows into the three bytes of the replacement
    // character.
    mapped.reserve(text.size());
    for (size_t position = 0; position < text.size();)
        AppendUtf8(mapped, map(DecodeUtf8(text, position)));
    return mapped;
}

// Bytes of characters beyond ASCII are 0x80 or higher, so they are compared as they are and É
// differs from é.
bool SameButForCase(char a, char b)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return fold(a) == fold(b);
}

template <class T, class... Options>
std::optional<T> ParseNumber(std::string_view text, Options... options)
{
    text = TrimmedView(text);
    // from_chars takes a minus but no plus. "+-5" keeps its plus and so fails, instead of passing
    // as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, options...);
    // Stopping early is a failure too, which turns down "12px".
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// The forms of a character in UTF-8, by the number of bytes that follow the first.
struct Utf8Form {
    // The fixed high bits of the first byte, which `markMask` picks out; the bits outside the mask
    // belong to the character.
    unsigned char mark;
    unsigned char markMask;
    // The lowest code that needs this many bytes; a smaller one in this form is overlong and gets
    // rejected.
    char32_t smallest;
};

constexpr Utf8Form kUtf8Forms[] = {{0x00, 0x80, 0}, {0xC0, 0xE0, 0x80}, {0xE0, 0xF0, 0x800}, {0xF0, 0xF8, 0x10000}};

// Leaves out the surrogates, which UTF-8 may not encode.
bool IsCharacter(char32_t code)
{
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty)
{
    return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty)
{
    return SplitWhere(text, separator.size(), empty, [&](std::string_view rest) { return rest.find(separator); });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyParts empty)
{
    // Each separator is a single byte, hence the size of 1.
    return SplitWhere(text, 1, empty, [&](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string Trim(std::string_view text, std::string_view characters)
{
    return std::string(TrimmedView(text, characters));
}

std::string TrimStart(std::string_view text, std::string_view characters)
{
    return std::string(WithoutLeading(text, characters));
}

std::string TrimEnd(std::string_view text, std::string_view characters)
{
    return std::string(WithoutTrailing(text, characters));
}

std::string_view TrimmedView(std::string_view text, std::string_view characters)
{
    return WithoutTrailing(WithoutLeading(text, characters), characters);
}

std::string PadLeft(std::string_view text, size_t width, char padding)
{
    return PaddingFor(text, width, padding).append(text);
}

std::string PadRight(std::string_view text, size_t width, char padding)
{
    return std::string(text) + PaddingFor(text, width, padding);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to)
{
    // Relies on Split keeping empty parts: replacing "-" by "+" in "a--b" joins "a", "" and "b" to
    // "a++b". An empty `from` yields one part, the text itself.
    return Join(Split(text, from), to);
}

std::string ToLower(std::string_view text)
{
    return MapCharacters(text, SmallLetter);
}

std::string ToUpper(std::string_view text)
{
    return MapCharacters(text, CapitalLetter);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, SameButForCase);
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part)
{
    // An empty part needs its own test, because its match is an empty range, just like no match.
    return part.empty() || !std::ranges::search(text, part, SameButForCase).empty();
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view start)
{
    // substr stops at the end of a shorter text, and the lengths then differ.
    return EqualsIgnoreCase(text.substr(0, start.size()), start);
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view end)
{
    // The size test must come first, or the subtraction would wrap.
    return text.size() >= end.size() && EqualsIgnoreCase(text.substr(text.size() - end.size()), end);
}

std::optional<int> ParseInt(std::string_view text, int base)
{
    // The base must lie from 2 to 36. Prefixes are not understood: "0x1F" stops at the x and gives
    // nothing, also in base 16.
    return ParseNumber<int>(text, base);
}

std::optional<int64_t> ParseLong(std::string_view text, int base)
{
    return ParseNumber<int64_t>(text, base);
}

std::optional<float> ParseFloat(std::string_view text)
{
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text)
{
    return ParseNumber<double>(text);
}

std::optional<bool> ParseBool(std::string_view text)
{
    text = TrimmedView(text);
    if (EqualsIgnoreCase(text, "true"))
        return true;
    if (EqualsIgnoreCase(text, "false"))
        return false;
    return std::nullopt;
}

char32_t DecodeUtf8(std::string_view text, size_t& position)
{
    // At least one byte is used up whatever it holds, so loops over a text come to an end.
    const unsigned char first = text[position++];
    const Utf8Form* form = std::ranges::find_if(kUtf8Forms, [&](Utf8Form f) { return (first & f.markMask) == f.mark; });
    if (form == std::end(kUtf8Forms))
        return kReplacementCharacter;
    // For é, the bytes C3 A9: C3 without its mark leaves 3, and 3 << 6 | 0x29 is 0xE9.
    char32_t code = first & ~form->markMask;
    for (auto following = form - kUtf8Forms; following > 0; --following) {
        // The byte that doesn't fit is not consumed, so the next call can start a character with
        // it.
        if (position == text.size() || (text[position] & 0xC0) != 0x80)
            return kReplacementCharacter;
        code = code << 6 | (text[position++] & 0x3F);
    }
    return code >= form->smallest && IsCharacter(code) ? code : kReplacementCharacter;
}

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string characters;
    for (size_t position = 0; position < text.size();)
        characters += DecodeUtf8(text, position);
    return characters;
}

void AppendUtf8(std::string& out, char32_t character)
{
    if (!IsCharacter(character))
        character = kReplacementCharacter;
    int following = 3;
    // Ends at index 0 at the latest, whose smallest code is 0.
    while (character < kUtf8Forms[following].smallest)
        --following;
    // The euro sign, 0x20AC, has two following bytes: E0 | 2 gives E2, then six bits at a time
    // give 82 and AC.
    out += static_cast<char>(kUtf8Forms[following].mark | character >> 6 * following);
    while (following-- > 0)
        out += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
}

std::string EncodeUtf8(std::u32string_view characters)
{
    std::string text;
    for (const char32_t character : characters)
        AppendUtf8(text, character);
    return text;
}

// Counts by decoding, so each replacement for malformed bytes counts as one character.
size_t Utf8Length(std::string_view text)
{
    size_t length = 0;
    for (size_t position = 0; position < text.size(); ++length)
        DecodeUtf8(text, position);
    return length;
}

}  // namespace engine
