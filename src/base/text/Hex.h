#pragma once

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace grumm {

// Reads up to eight hexadecimal digits of either case. Anything else throws std::invalid_argument.
inline std::uint32_t ParseHex(std::string_view digits)
{
    std::uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value, 16);
    if (error != std::errc{} || stop != end)
        throw std::invalid_argument("Not a hexadecimal number: " + std::string(digits));
    return value;
}

}  // namespace grumm
