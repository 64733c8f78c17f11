#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace grumm {

// The generator behind the scrambling of requests and replies. It is a xorshift whose right shifts copy the sign bit,
// unlike the textbook one; the server draws the very same stream.
class TessNetRandom {
public:
    struct SeedNotAcceptableException : std::invalid_argument {
        using std::invalid_argument::invalid_argument;
    };

    // 32 hexadecimal digits, or four words. They must not all be zero.
    void ReSeed(std::string_view hash);
    void ReSeed(std::span<const int32_t> words);
    std::string ExportSeedHash() const;

    int32_t Next();
    // The most significant byte first.
    std::array<uint8_t, 4> NextAsBytes();

private:
    std::array<int32_t, 4> m_State{1, 2, 3, 4};
};

}  // namespace grumm
