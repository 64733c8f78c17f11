#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace pack {

using Path = std::filesystem::path;

// A number that changes when a file is edited, or when a folder gains or loses an entry. It is 0 for what is not there.
uint64_t StampOf(const Path& path);

std::optional<std::string> ReadFile(const Path& path);

// Replaces a file in one step, so that a running game never reads half of it. Makes the folders; throws on failure.
void WriteFile(const Path& path, const std::string& bytes);

}  // namespace pack
