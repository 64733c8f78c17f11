/*
 * Reads the text of an enumerator list into a table of names and values, which then serves to
 * print values as names and to parse names back. The constructor fills the table in order of
 * declaration and reads explicit values with ParseUnion, the same routine that parses flags, so a
 * value can use the names before it.
 */
#include "engine/core/Enum.h"

#include <charconv>
#include <stdexcept>

namespace engine {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Cuts the text before the first of `separators` off `rest`.
std::string_view TakeUntil(std::string_view& rest, std::string_view separators)
{
    const size_t end = rest.find_first_of(separators);
    const std::string_view taken = rest.substr(0, end);
    // What is left is empty when no separator was found, which tells the callers that they took
    // the last piece.
    rest = end == rest.npos ? std::string_view() : rest.substr(end + 1);
    return Trimmed(taken);
}

std::optional<int32_t> ParseNumber(std::string_view text)
{
    const bool hexadecimal = text.starts_with("0x");
    if (hexadecimal)
        text.remove_prefix(2);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value, hexadecimal ? 16 : 10);
    // Leftover characters, empty text and numbers outside int32_t all give nothing.
    return error == std::errc() && end == text.end() ? std::optional(value) : std::nullopt;
}

}  // namespace

EnumNames::EnumNames(std::string_view declaration, bool isFlags) : m_IsFlags(isFlags)
{
    // Held in 64 bits so that stepping past the largest int32_t cannot overflow. "Left = -1,
    // Middle, Right" gives -1, 0 and 1.
    int64_t next = 0;
    while (!Trimmed(declaration).empty()) {
        std::string_view enumerator = TakeUntil(declaration, ",");
        const std::string_view name = TakeUntil(enumerator, "=");
        const std::optional<int32_t> value = enumerator.empty() ? static_cast<int32_t>(next) : ParseUnion(enumerator);
        if (!value)
            throw std::logic_error("Cannot read the value of the enumerator " + std::string(name));
        // The name is a view into the declaration, so those characters must outlive this object.
        m_Entries.push_back({name, *value});
        next = int64_t{*value} + 1;
    }
}

std::string EnumNames::Print(int32_t value) const
{
    if (const auto found = std::ranges::find(m_Entries, value, &Entry::value); found != m_Entries.end())
        return std::string(found->name);
    return m_IsFlags && value != 0 ? PrintFlags(value) : std::to_string(value);
}

std::string EnumNames::PrintFlags(int32_t value) const
{
    std::string text;
    int32_t unnamed = value;
    for (const Entry& entry : m_Entries) {
        // With A = 1, B = 2 and C = 4, the value 5 prints as "A, C", while 9 leaves 8 unnamed and
        // prints as "9". A zero entry would match every value.
        if (entry.value == 0 || (unnamed & entry.value) != entry.value)
            continue;
        text.append(text.empty() ? "" : ", ").append(entry.name);
        unnamed &= ~entry.value;
    }
    return unnamed == 0 ? text : std::to_string(value);
}

std::optional<int32_t> EnumNames::Parse(std::string_view text) const
{
    return m_IsFlags ? ParseUnion(text) : ParseTerm(Trimmed(text));
}

std::optional<int32_t> EnumNames::ParseTerm(std::string_view text) const
{
    if (const auto found = std::ranges::find(m_Entries, text, &Entry::name); found != m_Entries.end())
        return found->value;
    const size_t shift = text.find("<<");
    if (shift == text.npos)
        return ParseNumber(text);
    const std::optional<int32_t> bits = ParseNumber(Trimmed(text.substr(0, shift)));
    const std::optional<int32_t> places = ParseNumber(Trimmed(text.substr(shift + 2)));
    return bits && places && *places >= 0 && *places < 32 ? std::optional(*bits << *places) : std::nullopt;
}

std::optional<int32_t> EnumNames::ParseUnion(std::string_view text) const
{
    int32_t value = 0;
    // Runs at least once, so empty text is tried as a term and refused instead of reading as 0.
    do {
        const std::optional<int32_t> term = ParseTerm(TakeUntil(text, ",|"));
        if (!term)
            return std::nullopt;
        value |= *term;
    } while (!text.empty());
    return value;
}

}  // namespace engine
