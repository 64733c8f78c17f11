/*
 * Writes strings and numbers as JSON text. Quoted decodes its input character by character and
 * tries a short escape first, then a numeric one, and otherwise copies the character. The caller's
 * form decides whether characters above 127 are escaped.
 */
#include "TessNet/model/JsonText.h"

#include "engine/core/Strings.h"

#include <cmath>
#include <fmt/format.h>

namespace TessNetClient {

namespace {

// The letter that follows the backslash, or 0. Only the record form has letters for backspace and form feed.
char ShortEscape(char32_t character, NonAscii form)
{
    switch (character) {
    case '"': return '"';
    case '\\': return '\\';
    case '\n': return 'n';
    case '\r': return 'r';
    case '\t': return 't';
    case '\b': return form == NonAscii::Escape ? 'b' : 0;
    case '\f': return form == NonAscii::Escape ? 'f' : 0;
    default: return 0;
    }
}

std::string Utf16Escape(uint32_t character)
{
    constexpr uint32_t kFirstPaired = 0x10000;
    if (character < kFirstPaired)
        return fmt::format("\\u{:04x}", character);
    const uint32_t bits = character - kFirstPaired;
    // U+1F600 leaves 0xF600: the upper bits 0x3D give d83d and the lower ten, 0x200, give de00.
    // Both halves lie below kFirstPaired, so the recursion ends there.
    return Utf16Escape(0xD800 + (bits >> 10)) + Utf16Escape(0xDC00 + (bits & 0x3FF));
}

}  // namespace

std::string Quoted(std::string_view text, NonAscii nonAscii)
{
    std::string quoted = "\"";
    for (size_t position = 0; position < text.size();) {
        // DecodeUtf8 moves position on, so the loop has no step of its own.
        const char32_t character = engine::DecodeUtf8(text, position);
        if (const char letter = ShortEscape(character, nonAscii))
            quoted.append({'\\', letter});
        else if (character < ' ' || (character > 127 && nonAscii == NonAscii::Escape))
            quoted += Utf16Escape(character);
        else
            engine::AppendUtf8(quoted, character);
    }
    return quoted + '"';
}

std::string NumberText(double number)
{
    return std::isfinite(number) ? fmt::format("{:.15G}", number) : "null";
}

}  // namespace TessNetClient
