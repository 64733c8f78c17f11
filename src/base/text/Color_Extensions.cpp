/*
 * Turns hexadecimal text into colours and back, reading two digits per channel.
 */
#include "base/text/Color_Extensions.h"

#include "engine/core/Strings.h"

namespace grumm::Color_Extensions {

Color FromHex(std::string_view colour)
{
    if (colour.size() != 6 && colour.size() != 8) {
        Log::Error(Format("Invalid hex string {0}", colour));
        return Color::Black();
    }
    // Maps a pair of digits from 0 to 255 onto 0 to 1: "80" gives 8 * 16 + 0 = 128, and so about
    // 0.502. Without an alpha pair the colour is opaque.
    const auto channel = [colour](std::size_t at) {
        const int high = HexToInt(colour[at]);
        return static_cast<float>(high * 16 + HexToInt(colour[at + 1])) / 255;
    };
    return {channel(0), channel(2), channel(4), colour.size() == 8 ? channel(6) : 1};
}

int HexToInt(char hexChar)
{
    const std::optional<int> value = ParseInt({&hexChar, 1}, 16);
    if (!value)
        Log::Info(Format("Invalid HEX char {0}", hexChar));
    return value.value_or(0);
}

std::string ToHex(Color colour)
{
    return colour.ToHex().substr(0, 6);
}

}  // namespace grumm::Color_Extensions
