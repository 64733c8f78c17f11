/*
 * Checks the pools of a mission manager: their level thresholds, the pick-up that one kind of
 * mission needs, and the names of the missions. CheckManager keeps one map of names and passes it
 * through CheckPool for each pool in turn, so a name repeated in another pool of that manager is
 * found as well. The error stands at the later mission and cites the first.
 */
#include "pack/check/Missions.h"

#include "pack/check/Check.h"
#include "pack/source/SourceError.h"

#include <fmt/format.h>

#include <map>

namespace pack {
namespace {

constexpr std::string_view kManager = "MissionManager";
// Compared letter for letter with m_ObjectiveType, so a change of spelling here alone would switch
// the pick-up check off.
constexpr std::string_view kNamesPickup = "k_collectSpeficicPickup";

void CheckPool(const Node& pool, size_t index, std::map<std::string, Place>& names)
{
    const Node& add = pool["m_AddThreshold"];
    const Node& remove = pool["m_RemoveThreshold"];
    // Equal thresholds are refused too: from 5 up to 5 covers no level, while 5 and 6 serve level
    // 5 alone. If either is no number, the comparison is skipped.
    if (add.IsNumber() && remove.IsNumber() && remove.Number() <= add.Number())
        throw SourceError(remove.Where(),
                          fmt::format("m_LevelPools[{}]: the pool serves from level {} up to, but not at, level {}, so "
                                      "it never serves: give m_RemoveThreshold a level above m_AddThreshold",
                                      index, add.Text(), remove.Text()));
    for (const Node& mission : pool["m_LevelPools"].Items()) {
        const Node& name = mission["m_Name"];
        if (!name.IsScalar())
            continue;
        // A mission made from an anchor has its name from there, and its kind from its own line.
        const Node& kind = mission["m_ObjectiveType"];
        // Two missions made from one anchor would share the place of the name, so the kind's line
        // tells them apart where there is one.
        const Place& place = kind.Where().m_File ? kind.Where() : name.Where();
        // This kind counts only the pick-up that it names, so without one it could never be done.
        const Node& pickup = mission["m_Param2"];
        // A pick-up left out and one written as None are refused alike.
        if (kind.IsScalar() && kind.Text() == kNamesPickup && (!pickup.IsScalar() || pickup.Text() == "None"))
            throw SourceError(place,
                              fmt::format("the mission '{}' counts the pick-up in m_Param2, but names none, so it "
                                          "could never be done: give it one, such as pickup: Magnet",
                                          name.Text()));
        if (const auto [first, isNew] = names.try_emplace(name.Text(), place); !isNew)
            throw SourceError(place, fmt::format("the mission '{}' has the name of the one at {}: a name is saved with "
                                                 "the player's progress, so give each mission a name of its own",
                                                 name.Text(), first->second.Text()));
    }
}

void CheckManager(const Node& manager)
{
    std::map<std::string, Place> names;
    const std::span<const Node> pools = manager["m_LevelPools"].Items();
    for (size_t i = 0; i < pools.size(); ++i)
        CheckPool(pools[i], i, names);
}

}  // namespace

void CheckMissionPools(const Node& body)
{
    ForEachComponent(body, kManager, CheckManager);
}

}  // namespace pack
