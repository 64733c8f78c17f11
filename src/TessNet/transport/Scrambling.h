#pragma once

#include <string>
#include <string_view>

namespace grumm {

// The header that carries a scrambled body's key. Scrambling keeps a body from casual eyes; it is no secrecy.
inline constexpr std::string_view kScramblingHeader = "obfusc";
// Begins a key whose body is gzipped too.
inline constexpr char kCompressedMark = 'Z';

enum class ScrambleDirection { Compress, Decompress };

// XORs the bytes with the stream of the TessNetRandom that the key seeds. Throws for a key that is no seed, and for
// bytes that do not unpack, or unpack to more than `maxBytes`.
std::string Encrypt(std::string bytes, std::string_view key, ScrambleDirection direction, size_t maxBytes = 64 << 20);

}  // namespace grumm
