#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grumm {

class IResManSettings {
public:
    virtual ~IResManSettings() = default;
    // Where authoring tools find the theme folders.
    virtual std::string_view GetResourcesRoot() const = 0;
};

// The themes that the code knows by name.
class ResManSettings final : public IResManSettings {
public:
    static constexpr std::string_view kTrackResourcesRoot = "Assets/Game/Track/Resources";
    static constexpr std::string_view kCoreTheme = "Core";
    static constexpr std::string_view kBossTheme = "Boss";
    static constexpr std::string_view kBlockworldTheme = "Blockworld";

    std::string_view GetResourcesRoot() const override { return kTrackResourcesRoot; }
};

// Tells authoring tools which themed paths suit a field.
struct ResManAsset {
    std::string ToString() const;

    std::string prefix;
    std::string suffix;
    std::string contains;
    std::vector<std::string> includeThemes;
    std::vector<std::string> excludeThemes;
};

// Tells authoring tools that a field holds a theme's name.
struct ResManThemePopup {};

}  // namespace grumm
