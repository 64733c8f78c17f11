/*
 * Joins the boss's look and the endless themes into one package, and keeps the set of authored
 * packages. Lookups and lists ask the boss part first and the endless part after it. The set
 * stores only the authored data, from which it builds the usable packages when they are first
 * asked for.
 */
#include "endless/themes/GameThemePackage.h"

#include "engine/core/Strings.h"

namespace grumm {

Context BossThemePackage::FindTrackLayerVisualisation(std::string_view identifier) const
{
    return EqualsIgnoreCase(identifier, "boss") ? m_Data.themeContext : Context();
}

// The two public parts are declared before m_Data, so they have taken what they need before the
// data is moved.
GameThemePackage::GameThemePackage(GameThemePackageData data)
    : bossThemePackage(data.bossThemeData), endlessThemePackage(data.endlessThemeData), m_Data(std::move(data))
{
}

Context GameThemePackage::FindTrackLayerVisualisation(std::string_view identifier) const
{
    const Context boss = bossThemePackage.FindTrackLayerVisualisation(identifier);
    // An empty context counts as not found, so a boss without one also leads on to the endless
    // themes.
    return boss ? boss : endlessThemePackage.FindTrackLayerVisualisation(identifier);
}

std::vector<Context> GameThemePackage::GetAllContexts() const
{
    std::vector<Context> contexts = bossThemePackage.GetAllContexts();
    std::ranges::copy(endlessThemePackage.GetAllContexts(), std::back_inserter(contexts));
    return contexts;
}

// The cache is left out, as it can be made again from the data.
DESCRIBE(GameThemePackageSet)
{
    FIELD(_gameThemePackageData);
}

std::span<GameThemePackage> GameThemePackageSet::GameThemePackages()
{
    // Filled once and then left alone, so that spans handed out earlier stay valid.
    if (_gameThemePackageCache.empty())
        _gameThemePackageCache = CreateGameThemePackageInstances();
    return _gameThemePackageCache;
}

std::vector<GameThemePackage> GameThemePackageSet::CreateGameThemePackageInstances() const
{
    return std::vector<GameThemePackage>(_gameThemePackageData.begin(), _gameThemePackageData.end());
}

std::vector<std::string> GameThemePackageSet::GetThemeDataIdentifiers()
{
    std::vector<std::string> names;
    std::ranges::transform(_gameThemePackageData, std::back_inserter(names), &GameThemePackageData::name);
    return names;
}

void GameThemePackageSet::RunValidation()
{
    for (const GameThemePackageData& package : _gameThemePackageData)
        package.RunValidation();
}

}  // namespace grumm
