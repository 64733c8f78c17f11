#pragma once

#include "Prelude.h"
#include "base/Validation.h"
#include "bundles/resman/Context.h"

// What designers write about themes. The game reads it through GameThemePackage.
namespace grumm {

class GrummCraftable;
class ThemeAssetBundleData;

struct ThemeBannerColours {
    RECORD(ThemeBannerColours);

    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
    Color tint = Color::White();
};

// How a sub-theme looks on tiles and on the pop-up with its name.
struct ThemeNamePopupData {
    RECORD(ThemeNamePopupData);

    ThemeBannerColours Colours() const { return {gradientTop, gradientBottom, tint}; }

    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
    Color tint = Color::White();
    std::string bannerImagePath;  // themed
};

// A theme that takes turns with another along the track.
struct ThemeStyle {
    RECORD(ThemeStyle);

    bool HasAltTheme() const { return enableAltTheme && altThemeContext.Count() > 0; }

    bool isDebugTheme = false;
    Context themeContext;
    bool enableAltTheme = false;
    Context altThemeContext;
    float altThemeContextIntervalDistance = 0;
    float altThemeContextLength = 0;
};

// The tunnels between themes.
class EndlessThemeTransitionData : public Component {
    TYPE(EndlessThemeTransitionData, Component);

public:
    Context themeContext;
    std::string effectsName;
    // The world swings through both bends while the next theme loads.
    float curveBendXZMin = -6;
    float curveBendXZMax = 6;
};

class EndlessThemeData : public Component, public IValidatable {
    TYPE(EndlessThemeData, Component);

public:
    struct SubThemeData {
        RECORD(SubThemeData);

        void RunValidation() const;

        Context subThemeModifier;  // laid over the base context
        std::string effectsName;
        std::string localisedNameId;
        std::vector<std::string> textureReplacements;  // themed paths of TextureReplacementData
        float curvedWorldBendXZ = 0;
        float maxCurvedWorldBendYZ = 0;  // the tunnel that was taken decides its sign
        ThemeNamePopupData themeNamePopupData;
        bool discountedThemeChange = false;
        std::vector<Ref<GrummCraftable>> minerals;  // found on its track; the first stands for it on its tiles
    };

    void RunValidation() override;

    std::string identifier;
    Context baseContext;
    std::string altThemeName;  // lies between base and modifier on every other piece
    // The scenery of the main menu.
    Vec3 introPos{0};
    Vec3 introRot{0};
    std::string introModel;  // themed
    std::vector<SubThemeData> subThemes;
};

struct EndlessThemePackageData {
    RECORD(EndlessThemePackageData);

    void RunValidation() const;

    Context coreThemeContext;
    Ref<EndlessThemeTransitionData> transition;
    std::vector<Ref<EndlessThemeData>> themes;  // saved games refer to them by position
};

struct BossThemePackageData {
    RECORD(BossThemePackageData);

    Context themeContext;
};

struct GameThemePackageData {
    RECORD(GameThemePackageData);

    void RunValidation() const { endlessThemeData.RunValidation(); }

    std::string name;
    Ref<ThemeAssetBundleData> themeAssetBundleData;
    EndlessThemePackageData endlessThemeData;
    BossThemePackageData bossThemeData;
};

}  // namespace grumm
