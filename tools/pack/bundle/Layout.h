#pragma once

#include "pack/source/Files.h"

#include <map>
#include <vector>

namespace pack {

// Packed files' bytes, by their paths.
using FileSet = std::map<std::string, std::string>;

// Which folders of the content are themes and which are bundles, as their marker files say.
struct Layout {
    static constexpr std::string_view kBundlesFolder = "Bundles";

    struct Folder {
        std::string m_Path;
        bool m_IsTheme = false;
        std::string m_Bundle;  // empty for a theme that ships whole
        bool m_IsLocal = true;
    };

    // Throws for a mistake in a marker.
    static Layout Read(const std::vector<Path>& roots);

    // Whether a packed file is only a part for a bundle, which does not go into the data as it is.
    bool IsPart(std::string_view output) const;
    // The file that says, or would say, what the source's top folder is.
    static std::string ThemeMarkerOf(const std::string& source);

    std::vector<Folder> m_Folders;
    bool m_HasManifest = false;
};

// Whether a path lies below a folder.
bool IsBelow(std::string_view path, std::string_view folder);

}  // namespace pack
