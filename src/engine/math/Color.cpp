/*
 * Converts colours to and from text, with hex input checked in full before any of it is parsed.
 */
#include "engine/math/Color.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text)
{
    if (text.starts_with('#'))
        text.remove_prefix(1);
    const bool isShort = text.size() == 3 || text.size() == 4;
    const bool isLong = text.size() == 6 || text.size() == 8;
    if (!(isShort || isLong) || text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        return std::nullopt;

    // For "F80" each digit is a channel out of 15: 15/15 = 1, 8/15 = 0.533 and 0. The opacity
    // keeps the 1 that channels starts with.
    const size_t digits = isShort ? 1 : 2;
    const float fullScale = isShort ? 15 : 255;
    Vec4 channels(1);
    for (int i = 0; i * digits < text.size(); ++i)
        channels[i] = ParseInt(text.substr(i * digits, digits), 16).value() / fullScale;
    return Color(channels);
}

std::string Color::ToHex() const
{
    const Color32 bytes = *this;
    return Format("{0:X2}{1:X2}{2:X2}{3:X2}", bytes.r, bytes.g, bytes.b, bytes.a);
}

std::string Color::ToString() const
{
    return Format("RGBA{0:f3}", ToVec4());
}

}  // namespace engine
