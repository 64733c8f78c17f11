/*
 * Produces a repeatable sequence of ints from a state of four words. NextInt advances the state,
 * and NextAsBytes does so through it. ExportSeedHash and ReSeed carry the state out and back, so a
 * restored generator continues where the exported one stood.
 */
#include "base/random/QWRandom128.h"

#include "base/text/Hex.h"

#include <fmt/format.h>

#include <algorithm>

namespace grumm {

namespace {

constexpr std::size_t kDigitsPerWord = 8;

}  // namespace

int QWRandom128::NextInt()
{
    // These are copies, so m_Words can be overwritten from them.
    const auto [x, y, z, w] = m_Words;
    const int t = x ^ (x << 11);
    // The words move one place forward and the new one joins at the back, where it is also the
    // result.
    m_Words = {y, z, w, t ^ (t >> 8) ^ w ^ (w >> 19)};
    return m_Words.back();
}

std::array<std::uint8_t, 4> QWRandom128::NextAsBytes()
{
    const int word = NextInt();
    // The cast keeps the low eight bits: 0x12345678 gives 0x12, 0x34, 0x56 and 0x78.
    const auto byte = [word](int shift) { return static_cast<std::uint8_t>(word >> shift); };
    return {byte(24), byte(16), byte(8), byte(0)};
}

std::string QWRandom128::ExportSeedHash() const
{
    std::string hash;
    // Without the unsigned cast a negative word would print with a minus sign. As it is, -1 gives
    // "ffffffff", and each word fills the eight digits that ReSeed counts on.
    for (const int word : m_Words)
        hash += fmt::format("{:08x}", static_cast<std::uint32_t>(word));
    return hash;
}

void QWRandom128::ReSeed(std::string_view hexHash)
{
    std::array<int, 4> words{};
    if (hexHash.size() != words.size() * kDigitsPerWord)
        throw SeedNotAcceptableException("Seed hash must be 32 hex characters exactly");
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<int>(ParseHex(hexHash.substr(i * kDigitsPerWord, kDigitsPerWord)));
    // The other overload does the storing, so a text of 32 zeros is refused too.
    ReSeed(words);
}

void QWRandom128::ReSeed(std::span<const int> hash)
{
    if (hash.size() != m_Words.size())
        throw SeedNotAcceptableException("Seed hash must be 4 ints exactly");
    // From four zero words the generator would give zero for ever. Both checks come before the
    // copy, so a refused seed leaves the state as it was.
    if (std::ranges::all_of(hash, [](int word) { return word == 0; }))
        throw SeedNotAcceptableException("Seed hash must be non zero");
    std::ranges::copy(hash, m_Words.begin());
}

}  // namespace grumm
