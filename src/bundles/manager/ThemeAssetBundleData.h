#pragma once

#include "Prelude.h"
#include "engine/core/OrderedMap.h"

namespace grumm {

// Which themes come in a bundle. The packer writes it, as the template "AssetBundles/ThemeAssetBundleData".
class ThemeAssetBundleData : public Component {
    TYPE(ThemeAssetBundleData, Component);

public:
    struct ThemeEntry {
        RECORD(ThemeEntry);

        std::string themeName;
        std::string assetBundleName;
    };

    // Null for a theme without a bundle.
    const ThemeEntry* FindEntryForTheme(std::string_view themeName) const;
    // Throws when a theme has two entries.
    OrderedMap<std::string, std::string> CreateThemeNameBundleNameDict() const;

    std::vector<ThemeEntry> themeBundleData;
};

}  // namespace grumm
