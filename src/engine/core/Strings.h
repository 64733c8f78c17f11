#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Helpers for UTF-8 text. None depends on the machine's locale.
namespace engine {

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

enum class EmptyParts { Keep, Drop };

// With empty parts kept there is always one part more than separators: "" gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty = EmptyParts::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty = EmptyParts::Keep);
// Splits at each of the given characters.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  EmptyParts empty = EmptyParts::Keep);

template <class Texts>
std::string Join(const Texts& parts, std::string_view separator)
{
    std::string joined;
    std::string_view before;
    for (const auto& part : parts) {
        joined += before;
        joined += part;
        before = separator;
    }
    return joined;
}

std::string Trim(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimStart(std::string_view text, std::string_view characters = kWhiteSpace);
std::string TrimEnd(std::string_view text, std::string_view characters = kWhiteSpace);
// Trim without the copy: a view into `text`.
std::string_view TrimmedView(std::string_view text, std::string_view characters = kWhiteSpace);

// Pads to a width in characters.
std::string PadLeft(std::string_view text, size_t width, char padding = ' ');
std::string PadRight(std::string_view text, size_t width, char padding = ' ');

// Replaces every occurrence, from left to right. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

// These two know the Latin, Greek and Cyrillic letters.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

inline bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

inline bool Contains(std::string_view text, char character)
{
    return text.find(character) != std::string_view::npos;
}

// These ignore the case of ASCII letters, and don't allocate.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
bool StartsWithIgnoreCase(std::string_view text, std::string_view start);
bool EndsWithIgnoreCase(std::string_view text, std::string_view end);

// The whole text must be the value, but for white space around it; a number may have a sign. Nothing otherwise, or
// when the number is out of range.
std::optional<int> ParseInt(std::string_view text, int base = 10);
std::optional<int64_t> ParseLong(std::string_view text, int base = 10);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);  // "True" or "False", in any case

// What stands for bytes that are not UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character that starts at `position`, which must lie inside the text and is moved past it.
char32_t DecodeUtf8(std::string_view text, size_t& position);
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t character);
std::string EncodeUtf8(std::u32string_view characters);
// The number of characters.
size_t Utf8Length(std::string_view text);

}  // namespace engine
