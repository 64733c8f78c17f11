/*
 * Describes the fields of the theme records and checks their content, throwing at the first rule
 * that is broken. The check runs downwards, from the whole package through its endless part to
 * each theme and its sub-themes. Sub-themes are plain records with no object of their own, so the
 * theme that holds them adds its object to their faults.
 */
#include "endless/themes/ThemePackageData.h"

#include "bundles/manager/ThemeAssetBundleData.h"
#include "crafting/GrummCraftable.h"

namespace grumm {

namespace {

// The message is put together before the call even when the condition holds, so whatever it is
// built from must be readable in both cases. Without a source the exception names no object.
void Require(bool holds, const std::string& message, Ref<Object> source = {})
{
    if (!holds)
        throw ValidationException(message, std::move(source));
}

}  // namespace

DESCRIBE(ThemeBannerColours)
{
    FIELD(gradientTop);
    FIELD(gradientBottom);
    FIELD(tint);
}

DESCRIBE(ThemeNamePopupData)
{
    FIELD(gradientTop);
    FIELD(gradientBottom);
    FIELD(tint);
    FIELD(bannerImagePath);
}

DESCRIBE(ThemeStyle)
{
    FIELD(isDebugTheme);
    FIELD(themeContext);
    FIELD(enableAltTheme);
    FIELD(altThemeContext);
    FIELD(altThemeContextIntervalDistance);
    FIELD(altThemeContextLength);
}

DESCRIBE(EndlessThemeTransitionData)
{
    FIELD(themeContext);
    FIELD(effectsName);
    FIELD(curveBendXZMin);
    FIELD(curveBendXZMax);
}

DESCRIBE(EndlessThemeData::SubThemeData)
{
    FIELD(subThemeModifier);
    FIELD(effectsName);
    FIELD(localisedNameId);
    FIELD(textureReplacements);
    FIELD(curvedWorldBendXZ);
    FIELD(maxCurvedWorldBendYZ);
    FIELD(themeNamePopupData);
    FIELD(discountedThemeChange);
    FIELD(minerals);
}

DESCRIBE(EndlessThemeData)
{
    FIELD(identifier);
    FIELD(baseContext);
    FIELD(altThemeName);
    FIELD(introPos);
    FIELD(introRot);
    FIELD(introModel);
    FIELD(subThemes);
}

DESCRIBE(EndlessThemePackageData)
{
    FIELD(coreThemeContext);
    FIELD(transition);
    FIELD(themes);
}

DESCRIBE(BossThemePackageData)
{
    FIELD(themeContext);
}

DESCRIBE(GameThemePackageData)
{
    FIELD(name);
    FIELD(themeAssetBundleData);
    FIELD(endlessThemeData);
    FIELD(bossThemeData);
}

// Its faults leave without a source, and EndlessThemeData adds one. A bend of exactly 0 passes,
// and so does an empty list of minerals, but a null entry in that list does not.
void EndlessThemeData::SubThemeData::RunValidation() const
{
    Require(
        maxCurvedWorldBendYZ >= 0,
        "Expected maxCurvedWorldBendYZ (bend left or right) to be positive, as its direction is changed at runtime.");
    // Checked before the two rules below, whose messages use the modifier to tell which sub-theme
    // is at fault.
    Require(subThemeModifier.Count() > 0, "Expected subThemeName to be set in SubTheme.");
    Require(!effectsName.empty(), "Expected effectsName to be set in SubTheme: " + subThemeModifier.ToString());
    Require(std::ranges::none_of(minerals, [](const Ref<GrummCraftable>& mineral) { return !mineral; }),
            "Expected non-null minerals to be set in SubTheme: " + subThemeModifier.ToString());
}

void EndlessThemeData::RunValidation()
{
    Require(baseContext.Count() > 0, "baseContext hasn't been set in " + identifier, GetObject());
    Require(!subThemes.empty(), "Expected at least one subTheme in " + identifier, GetObject());
    // Only the sub-themes need this wrapping, as the checks above already pass the object. The
    // text is kept and the exception is thrown anew with the object attached.
    try {
        for (const SubThemeData& subTheme : subThemes)
            subTheme.RunValidation();
    } catch (const ValidationException& fault) {
        throw ValidationException(fault.what(), GetObject());
    }
}

void EndlessThemePackageData::RunValidation() const
{
    Require(coreThemeContext.Count() > 0, "coreThemeContext hasn't been set.");
    // Has to come before the next line, which reads through the reference.
    Require(bool(transition), "Expected EndlessThemeTransitionData transition data to have been set");
    Require(transition->themeContext.Count() > 0, "transitionThemeContext hasn't been set.");
    // The first theme with a fault ends the check, so later ones are looked at once it is
    // corrected. An empty list of themes passes.
    for (const Ref<EndlessThemeData>& theme : themes)
        theme->RunValidation();
}

}  // namespace grumm
