/*
 * Finds the entry of one theme in a flat list, or turns the whole list into a map from theme to
 * bundle.
 */
#include "bundles/manager/ThemeAssetBundleData.h"

#include "engine/core/Find.h"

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
    return FindOrNull(themeBundleData, themeName, &ThemeEntry::themeName);
}

OrderedMap<std::string, std::string> ThemeAssetBundleData::CreateThemeNameBundleNameDict() const
{
    OrderedMap<std::string, std::string> bundles;
    for (const ThemeEntry& entry : themeBundleData) {
        // The insertion fails for a name already in the map, so a repeated theme throws even when
        // both entries name the same bundle.
        if (!bundles.emplace(entry.themeName, entry.assetBundleName).second)
            throw std::invalid_argument(Format("The theme {0} has two bundles", entry.themeName));
    }
    return bundles;
}

}  // namespace grumm
