/*
 * Computes an MD5 digest. The input is padded to whole blocks, each block is folded into a state
 * of four words, and the bytes of the last state are printed. Blocks must be absorbed in order, as
 * each starts from the state that the one before it left.
 */
#include "base/text/Md5.h"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace grumm {

namespace {

static_assert(std::endian::native == std::endian::little, "words are read and written as they lie in memory");

using State = std::array<std::uint32_t, 4>;

constexpr std::size_t kBlockSize = 64;
constexpr int kStepsPerRound = 16;

// What sets one round of 16 steps apart. A step reads word (firstWord + wordStride * step) modulo
// 16, with steps counted through all rounds: step 17 is in the second round and reads (1 + 5 * 17)
// % 16 = 6.
struct Round {
    std::uint32_t (*mix)(std::uint32_t b, std::uint32_t c, std::uint32_t d);
    int firstWord;
    int wordStride;
    std::array<int, 4> rotations;
};

constexpr std::array<Round, 4> kRounds{{
    {[](auto b, auto c, auto d) { return (b & c) | (~b & d); }, 0, 1, {7, 12, 17, 22}},
    {[](auto b, auto c, auto d) { return (d & b) | (~d & c); }, 1, 5, {5, 9, 14, 20}},
    {[](auto b, auto c, auto d) { return b ^ c ^ d; }, 5, 3, {4, 11, 16, 23}},
    {[](auto b, auto c, auto d) { return c ^ (b | ~d); }, 0, 7, {6, 10, 15, 21}},
}};

// Entry i is the whole part of |sin(i + 1)| * 2^32, in radians; the first is 0xd76aa478. A sine of
// a whole number stays below 1, so the product fits 32 bits.
const std::array<std::uint32_t, 64> kSines = [] {
    std::array<std::uint32_t, 64> sines{};
    for (std::size_t i = 0; i < sines.size(); ++i)
        sines[i] = static_cast<std::uint32_t>(std::ldexp(std::abs(std::sin(static_cast<double>(i + 1))), 32));
    return sines;
}();

// Reads exactly 64 bytes from the block, which need not be aligned.
void Absorb(State& state, const char* block)
{
    std::array<std::uint32_t, kStepsPerRound> words{};
    std::memcpy(words.data(), block, kBlockSize);
    State mixed = state;
    for (std::size_t step = 0; step < kSines.size(); ++step) {
        const Round& round = kRounds[step / kStepsPerRound];
        const auto [a, b, c, d] = mixed;
        const std::uint32_t word = words[(round.firstWord + round.wordStride * step) % words.size()];
        // The additions are meant to wrap at 32 bits.
        mixed = {d, b + std::rotl(a + round.mix(b, c, d) + kSines[step] + word, round.rotations[step % 4]), b, c};
    }
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] += mixed[i];
}

std::string Padded(std::string_view bytes)
{
    const auto bitCount = std::bit_cast<std::array<char, 8>>(std::uint64_t{bytes.size()} * 8);
    std::string padded = std::string(bytes) + '\x80';
    // Room for the length is counted in: 3 bytes become 4 with the marker, then 56 with zeros and
    // 64 with the length. An input of 56 bytes no longer fits one block and takes two.
    while ((padded.size() + bitCount.size()) % kBlockSize != 0)
        padded += '\0';
    return padded.append(bitCount.data(), bitCount.size());
}

}  // namespace

std::string Md5Hex(std::string_view bytes)
{
    State state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const std::string padded = Padded(bytes);
    for (std::size_t at = 0; at < padded.size(); at += kBlockSize)
        Absorb(state, padded.data() + at);
    return fmt::format("{:02x}", fmt::join(std::bit_cast<std::array<std::uint8_t, 16>>(state), ""));
}

}  // namespace grumm
