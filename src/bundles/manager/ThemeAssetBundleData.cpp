#include "bundles/manager/ThemeAssetBundleData.h"

namespace grumm {

DESCRIBE(ThemeAssetBundleData::ThemeEntry)
{
    FIELD(themeName);
    FIELD(assetBundleName);
}
DESCRIBE(ThemeAssetBundleData)
{
    FIELD(themeBundleData);
}

const ThemeAssetBundleData::ThemeEntry* ThemeAssetBundleData::FindEntryForTheme(std::string_view themeName) const
{
    const auto found = std::ranges::find(themeBundleData, themeName, &ThemeEntry::themeName);
    return found == themeBundleData.end() ? nullptr : &*found;
}

OrderedMap<std::string, std::string> ThemeAssetBundleData::CreateThemeNameBundleNameDict() const
{
    OrderedMap<std::string, std::string> bundles;
    for (const ThemeEntry& entry : themeBundleData) {
        if (!bundles.emplace(entry.themeName, entry.assetBundleName).second)
            throw std::invalid_argument(Format("The theme {0} has two bundles", entry.themeName));
    }
    return bundles;
}

}  // namespace grumm
