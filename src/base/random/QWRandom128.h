#pragma once

#include "base/random/IQWRandom.h"

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace grumm {

class SeedNotAcceptableException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A xorshift generator whose position can be saved as text. Its words are signed and its right shifts keep the sign,
// so it gives negative values too and is no source for a shuffle.
class QWRandom128 : public IQWRandom {
public:
    int NextInt() override;
    // The next value, most significant byte first.
    std::array<std::uint8_t, 4> NextAsBytes();

    // The position as 32 hexadecimal digits, which ReSeed restores.
    std::string ExportSeedHash() const;
    void ReSeed(std::string_view hexHash);
    // Takes four words that are not all zero.
    void ReSeed(std::span<const int> hash);

private:
    std::array<int, 4> m_Words{123456789, 362436069, 521288629, 88675123};
};

}  // namespace grumm
