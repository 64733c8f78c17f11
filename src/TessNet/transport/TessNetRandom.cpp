#include "TessNet/transport/TessNetRandom.h"

#include "base/text/Hex.h"

#include <algorithm>
#include <fmt/format.h>

namespace grumm {

namespace {
constexpr size_t kDigitsPerWord = 8;
}

void TessNetRandom::ReSeed(std::string_view hash)
{
    std::array<int32_t, 4> words;
    if (hash.size() != words.size() * kDigitsPerWord)
        throw SeedNotAcceptableException("Seed hash must be 32 hex characters exactly");
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<int32_t>(ParseHex(hash.substr(i * kDigitsPerWord, kDigitsPerWord)));
    ReSeed(words);
}

void TessNetRandom::ReSeed(std::span<const int32_t> words)
{
    if (words.size() != m_State.size())
        throw SeedNotAcceptableException("Seed hash must be 4 ints exactly");
    if (std::ranges::all_of(words, std::logical_not()))
        throw SeedNotAcceptableException("Seed hash must be non zero");
    std::ranges::copy(words, m_State.begin());
}

std::string TessNetRandom::ExportSeedHash() const
{
    std::string hash;
    for (const int32_t word : m_State)
        hash += fmt::format("{:08x}", static_cast<uint32_t>(word));
    return hash;
}

int32_t TessNetRandom::Next()
{
    const auto [x, y, z, w] = m_State;
    const int32_t t = x ^ static_cast<int32_t>(static_cast<uint32_t>(x) << 11);
    m_State = {y, z, w, w ^ (w >> 19) ^ t ^ (t >> 8)};
    return m_State.back();
}

std::array<uint8_t, 4> TessNetRandom::NextAsBytes()
{
    const auto word = static_cast<uint32_t>(Next());
    return {uint8_t(word >> 24), uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word)};
}

}  // namespace grumm
