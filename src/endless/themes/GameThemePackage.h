#pragma once

#include "Prelude.h"
#include "endless/themes/EndlessThemePackage.h"

namespace grumm {

class BossThemePackage {
public:
    explicit BossThemePackage(BossThemePackageData data) : m_Data(std::move(data)) {}

    const Context& ThemeContext() const { return m_Data.themeContext; }
    // Its context for "boss", and otherwise none.
    Context FindTrackLayerVisualisation(std::string_view identifier) const;
    std::vector<Context> GetAllContexts() const { return {m_Data.themeContext}; }

private:
    BossThemePackageData m_Data;
};

// All the looks of one edition of the game.
class GameThemePackage : public Tracked {
public:
    explicit GameThemePackage(GameThemePackageData data);

    const std::string& Name() const { return m_Data.name; }
    const Ref<ThemeAssetBundleData>& GetThemeAssetBundleData() const { return m_Data.themeAssetBundleData; }

    Context FindTrackLayerVisualisation(std::string_view identifier) const;
    // The boss's first.
    std::vector<Context> GetAllContexts() const;
    // What the theme manager registers.
    std::vector<std::string> GetAllThemes() const { return ThemeNamesOf(GetAllContexts()); }
    void RunValidation() const { m_Data.RunValidation(); }

    BossThemePackage bossThemePackage;
    EndlessThemePackage endlessThemePackage;

private:
    GameThemePackageData m_Data;
};

// The authored packages, of which the game controller uses one.
class GameThemePackageSet : public Component, public IValidatable {
    TYPE(GameThemePackageSet, Component);

public:
    // They are made at the first call, and live as long as the set.
    std::span<GameThemePackage> GameThemePackages();
    std::vector<GameThemePackage> CreateGameThemePackageInstances() const;
    std::vector<std::string> GetThemeDataIdentifiers();
    void RunValidation() override;

private:
    std::vector<GameThemePackageData> _gameThemePackageData;
    std::vector<GameThemePackage> _gameThemePackageCache;
};

}  // namespace grumm
