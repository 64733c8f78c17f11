#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grumm {

// A theme's index: a version, a hash and a count, a line each, and then a line for each of the theme's files.
struct ThemeData {
    static constexpr std::string_view kFileName = "ResManThemeIndex.txt";
    static constexpr int kFileVersion = 1;

    // Throws when the version or the count is not one.
    void LoadFromString(std::string_view text, bool justLoadHeader = false);

    std::string resourceFolderHash;
    std::vector<std::string> files;  // from the theme's folder, with their extensions
};

}  // namespace grumm
