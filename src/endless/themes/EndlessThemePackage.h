#pragma once

#include "Prelude.h"
#include "bundles/YieldTimer.h"
#include "endless/themes/EndlessThemeDescriptor.h"
#include "endless/themes/ThemePackageData.h"

namespace engine {
class Texture;
}

namespace grumm {

class TextureReplacementData;

// One look of a theme. Its main context is "base.modifier", and its alternate one "base.alternate.modifier".
class EndlessSubTheme : public Tracked {
public:
    EndlessSubTheme(EndlessThemeData::SubThemeData data, const Context& baseContext, std::string_view altThemeName);

    const Context& ThemeContext() const { return m_ThemeContext; }
    const Context& ThemeContextAlt() const { return m_ThemeContextAlt; }
    const std::string& SubThemeName() const { return m_Data.subThemeModifier.ToString(); }
    const std::string& EffectsName() const { return m_Data.effectsName; }
    const std::string& LocalisedNameId() const { return m_Data.localisedNameId; }
    const ThemeNamePopupData& GetThemeNamePopupData() const { return m_Data.themeNamePopupData; }
    bool DiscountedThemeChange() const { return m_Data.discountedThemeChange; }
    const std::vector<Ref<GrummCraftable>>& Minerals() const { return m_Data.minerals; }
    float CurvedWorldBendXZ() const { return m_Data.curvedWorldBendXZ; }
    float MaxCurvedWorldBendYZ() const { return m_Data.maxCurvedWorldBendYZ; }
    // Appends those of its two contexts that the list lacks.
    void AddThemeContextUsage(std::vector<Context>& contexts) const;

    // A set that is not found costs an error line, and is an empty entry.
    std::vector<Ref<TextureReplacementData>> LoadReplacementData() const;
    void PresentTextureReplacements() const;
    Routine ApplyTextureReplacements(YieldTimerPtr timer);
    void ApplyTextureReplacementsImmediately() { ApplyTextureReplacements(YieldTimer::NeverYield()).Finish(); }
    // One texture a frame.
    Routine UnloadTextureReplacements(YieldTimerPtr timer);
    const std::vector<Ref<Texture>>& LoadedTextureReplacements() const { return m_LoadedTextureReplacements; }

private:
    void RememberTextures(const std::vector<Ref<Texture>>& textures);

    EndlessThemeData::SubThemeData m_Data;
    Context m_ThemeContext;
    Context m_ThemeContextAlt;
    std::vector<Ref<Texture>> m_LoadedTextureReplacements;
};

class EndlessTheme {
public:
    struct SubThemeMatch {
        int index;
        bool isAlt;
    };

    explicit EndlessTheme(Ref<EndlessThemeData> data);

    const std::string& Identifier() const { return m_Data->identifier; }
    const Context& BaseContext() const { return m_Data->baseContext; }
    Vec3 IntroPos() const { return m_Data->introPos; }
    Vec3 IntroRot() const { return m_Data->introRot; }
    const std::string& IntroModel() const { return m_Data->introModel; }
    std::span<EndlessSubTheme> SubThemes() { return m_SubThemes; }
    std::span<const EndlessSubTheme> SubThemes() const { return m_SubThemes; }

    void AddThemeContextUsage(std::vector<Context>& contexts) const;
    std::optional<SubThemeMatch> FindSubThemeIndex(const Context& context) const;

private:
    Ref<EndlessThemeData> m_Data;
    std::vector<EndlessSubTheme> m_SubThemes;
};

class EndlessThemeTransition {
public:
    explicit EndlessThemeTransition(Ref<EndlessThemeTransitionData> data) : m_Data(std::move(data)) {}

    const Context& ThemeContext() const { return m_Data->themeContext; }
    const std::string& EffectsName() const { return m_Data->effectsName; }
    float CurveBendXZMin() const { return m_Data->curveBendXZMin; }
    float CurveBendXZMax() const { return m_Data->curveBendXZMax; }

private:
    Ref<EndlessThemeTransitionData> m_Data;
};

// The themes through which an endless run can lead.
class EndlessThemePackage : public Tracked {
public:
    explicit EndlessThemePackage(const EndlessThemePackageData& data);

    const Context& CoreThemeContext() const { return m_CoreThemeContext; }
    const EndlessThemeTransition& Transition() const { return m_Transition; }
    std::span<EndlessTheme> Themes() { return m_Themes; }
    std::span<const EndlessTheme> Themes() const { return m_Themes; }
    // The main variant of every sub-theme, theme by theme.
    std::vector<EndlessThemeDescriptor> GetAllDescriptors() const;

    // "core", "transition", or the name of a sub-theme or a theme. No context for any other.
    Context FindTrackLayerVisualisation(std::string_view identifier) const;
    // Null when there is none.
    const EndlessTheme* FindTheme(std::string_view identifier) const;
    // The core's, the transition's, and then those of the sub-themes.
    std::vector<Context> GetAllContexts() const;
    std::vector<Context> GetUniqueContextUsage() const;

private:
    Context m_CoreThemeContext;
    EndlessThemeTransition m_Transition;
    std::vector<EndlessTheme> m_Themes;
};

// The themes that the contexts name, each once, in the order in which they first come.
std::vector<std::string> ThemeNamesOf(std::span<const Context> contexts);

}  // namespace grumm
