#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The standard alphabet, padded, on one line.
std::string ToBase64(std::string_view bytes);
// Skips white space. Gives nothing for any other text that is not Base64.
std::optional<std::string> FromBase64(std::string_view text);

std::string Gzip(std::string_view bytes);
// Gives nothing for a stream that is damaged, cut off, or unpacks to more than the limit.
std::optional<std::string> Gunzip(std::string_view packed, size_t maxBytes = 64 << 20);

}  // namespace engine
