/*
 * Escapes text for a query byte by byte, and reads it back.
 */
#include "engine/net/UrlEscaping.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

#include <charconv>

namespace engine {

namespace {

// A blank passes as needing none, since EscapeUrl writes it as "+".
bool NeedsEscaping(char character)
{
    constexpr std::string_view kReserved = "@&;:<>=?'/\\!#%+$,{}|^[]\"`";
    // Where char is signed, bytes from 0x80 up would otherwise compare as negative.
    const auto byte = static_cast<uint8_t>(character);
    return byte < 0x20 || byte > 0x7E || Contains(kReserved, character);
}

std::optional<char> EscapedByte(std::string_view text)
{
    if (text.size() < 3 || text[0] != '%')
        return std::nullopt;
    uint8_t byte = 0;
    const char* end = text.data() + 3;
    // Parsing must reach the end, so both digits have to be hexadecimal: "%4G" stops at the G and
    // gives nothing.
    return std::from_chars(text.data() + 1, end, byte, 16).ptr == end ? std::optional<char>(byte) : std::nullopt;
}

}  // namespace

std::string EscapeUrl(std::string_view text)
{
    std::string escaped;
    for (const char character : text) {
        if (NeedsEscaping(character))
            FormatTo(escaped, "%{0:x2}", static_cast<uint8_t>(character));
        else
            escaped += character == ' ' ? '+' : character;
    }
    return escaped;
}

std::string UnescapeUrl(std::string_view text)
{
    std::string plain;
    while (!text.empty()) {
        const std::optional<char> byte = EscapedByte(text);
        // A real plus was escaped as "%2b", so a bare one can only be a blank.
        plain += byte.value_or(text[0] == '+' ? ' ' : text[0]);
        // Decoded bytes are not read again: "%2541" gives "%41".
        text.remove_prefix(byte ? 3 : 1);
    }
    return plain;
}

}  // namespace engine
