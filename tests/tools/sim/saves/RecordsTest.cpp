#include "Sim.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingRecipe.h"
#include "crafting/popups/CraftingPopups.h"
#include "endless/themes/EndlessThemeDescriptor.h"
#include "host/headless/HeadlessHost.h"
#include "host/shared/Folders.h"
#include "host/shared/SqliteStore.h"
#include "metagame/hunts/Hunt.h"
#include "metagame/missions/MissionManager.h"
#include "profile/settings/SettingKeys.h"
#include "store/discounts/DiscountManager.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace grumm::sim {
namespace {

// records/before.json holds the device store that records.play left, as an earlier build of the game wrote it, with
// the records that the play does not reach (a craft under way, the recipes told of, the sale groups drawn) as that
// build's code wrote them. The store's copy of the server's catalogue is left out: it is a download, not the player's.
const Json& Earlier()
{
    static const Json fixture =
        Json::Parse(SimTest::ReadFile(fs::path(SAVES_SCRIPTS) / "records" / "before.json")).value_or(Json());
    return fixture;
}

// The text that the earlier build stored under `key`, and the same text read as a save.
struct Stored {
    std::string text;
    Json saved;
};

Stored StoredUnder(std::string_view key)
{
    EXPECT_TRUE(Earlier().IsObject());
    const Json& value = Earlier()[key];
    EXPECT_TRUE(value.IsString()) << key;
    const std::string text = value.IsString() ? value.AsString() : std::string();
    return {text, Json::Parse(text).value_or(Json())};
}

// Each record that the earlier build saved is read by this one, holds the values saved, and is written again to the
// byte.
class SavedRecordsTest : public GameTest {
protected:
    static MissionManager& Manager() { return *MissionManager::Instance(); }
};

TEST_F(SavedRecordsTest, MissionGroupsReadAndWriteAsAnEarlierBuildDid)
{
    constexpr std::string_view kGroups[] = {"MissionGroup_0", "MissionGroup_1", "MissionGroup_2"};
    Launch();
    Profile().SetSettingCloud("TutorialComplete", true);
    Profile().SetSettingCloud("MissionLevel", int(Earlier()["MissionLevel"].AsInteger()));
    for (const std::string_view key : kGroups)
        Profile().SetSettingCloud(key, StoredUnder(key).text);
    Boot();
    Manager().SaveActiveMissionGroups(true);
    for (size_t index = 0; index < std::size(kGroups); ++index) {
        const std::string_view key = kGroups[index];
        const Stored stored = StoredUnder(key);
        const Json& slot = stored.saved["m_missions"][0];
        const Mission& mission = *Manager().GetActiveMissions().at(index).TopMission();
        EXPECT_EQ(mission.m_Name, slot["m_Name"].AsString()) << key;
        EXPECT_EQ(mission.CurrentCounter(), float(slot["m_Counter"].AsNumber())) << key;
        EXPECT_EQ(EnumName(mission.m_MissionType), slot["m_MissionType"].AsString()) << key;
        EXPECT_EQ(Profile().GetString(key), stored.text) << key;
    }
    // The groups above hold no mission done: one finished in a run that never reached its results is saved done, and
    // is read and written again so.
    Json done = StoredUnder(kGroups[0]).saved["m_missions"][0];
    done.Set("m_Complete", true);
    Mission mission = *Manager().GetActiveMissions().at(0).TopMission();
    mission.RestoreFromJSON(done);
    EXPECT_TRUE(mission.IsComplete());
    EXPECT_EQ(mission.SavedParameters().Dump(), done.Dump());
}

TEST_F(SavedRecordsTest, TheHuntReadsAndWritesAsAnEarlierBuildDid)
{
    const Stored stored = StoredUnder("WeeklyHunt.ActiveHunt.v2");
    RewardMap rewards;
    for (const Json& week : stored.saved["Weeks"].AsArray()) {
        const std::string& name = week["Reward"].AsString();
        rewards.try_emplace(name, RewardServerData{name, 35, "Coins", "", 250});
    }
    const auto hunt = Hunt::CreateFromJSONObject(stored.saved, rewards);
    ASSERT_TRUE(hunt);
    EXPECT_EQ(hunt->Name(), stored.saved["Name"].AsString());
    ASSERT_EQ(hunt->NumWeeks(), int(stored.saved["Weeks"].Size()));
    for (int index = 0; index < hunt->NumWeeks(); ++index) {
        const HuntWeek& week = hunt->GetWeek(index);
        const Json& saved = stored.saved["Weeks"][size_t(index)];
        EXPECT_EQ(week.GetReward().Identifier, saved["Reward"].AsString()) << index;
        EXPECT_EQ(week.Progress(), saved["Progress"].AsInteger()) << index;
        EXPECT_EQ(week.RewardCollected(), saved["RewardCollected"].AsBool()) << index;
        EXPECT_EQ(week.NotifiedOfStart(), saved["NotifiedOfStart"].AsBool()) << index;
        EXPECT_EQ(week.StartDateUTC().ToEpochMilliseconds(), saved["StartDateUTC"].AsInteger()) << index;
        EXPECT_EQ(week.EndDateUTC().ToEpochMilliseconds(), saved["EndDateUTC"].AsInteger()) << index;
    }
    EXPECT_EQ(hunt->ToJSONObject(false).Dump(), stored.text);
}

TEST_F(SavedRecordsTest, TheRunsThemeReadsAndWritesAsAnEarlierBuildDid)
{
    const Stored stored = StoredUnder("Endless.EndlessState.currentTheme.v2");
    const auto theme = EndlessThemeDescriptor::FromJson(stored.text);
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->IsTransition(), stored.saved["_isTransition"].AsBool());
    EXPECT_EQ(theme->ThemeIndex(), stored.saved["_themeIndex"].AsInteger());
    EXPECT_EQ(theme->SubThemeIndex(), stored.saved["_subThemeIndex"].AsInteger());
    EXPECT_EQ(theme->IsAltTheme(), stored.saved["_isAltTheme"].AsBool());
    EXPECT_EQ(theme->ToJson(), stored.text);
}

TEST_F(SavedRecordsTest, PendingCraftsReadAndWriteAsAnEarlierBuildDid)
{
    using Quillwort::Crafting::PendingCraftable;
    const Stored stored = StoredUnder("Crafting_PendingCraftables");
    ASSERT_GT(stored.saved.Size(), 0u);
    Json again = Json::Array();
    for (const Json& saved : stored.saved.AsArray()) {
        const std::optional<PendingCraftable> craft = PendingCraftable::Deserialize(saved);
        ASSERT_TRUE(craft) << saved.Dump();
        EXPECT_EQ(craft->RecipeName, saved["RecipeName"].AsString());
        EXPECT_EQ(craft->CompletesTimeStamp, saved["CompletesTimeStamp"].AsInteger());
        ASSERT_TRUE(craft->Ingredients);
        ASSERT_EQ(craft->Ingredients->size(), saved["Ingredients"].Size());
        for (size_t index = 0; index < craft->Ingredients->size(); ++index) {
            EXPECT_EQ((*craft->Ingredients)[index].CraftableName,
                      saved["Ingredients"][index]["CraftableName"].AsString());
            EXPECT_EQ((*craft->Ingredients)[index].Quantity, saved["Ingredients"][index]["Quantity"].AsInteger());
        }
        again.Append(craft->Serialize());
    }
    EXPECT_EQ(again.Dump(), stored.text);
}

TEST_F(SavedRecordsTest, TheRecipesToldOfAndTheSaleGroupsReadAndWriteAsAnEarlierBuildDid)
{
    const Stored seen = StoredUnder(keys::kNewRecipes.m_Key);
    const Stored groups = StoredUnder(keys::kDiscounts.m_Key);
    Launch();
    Profile().Set(keys::kNewRecipes, seen.text);
    Profile().Set(keys::kDiscounts, groups.text);
    Boot();

    NewRecipeAvailable& notice = *NewRecipeAvailable::Instance();
    std::vector<std::string> identifiers;
    for (const Json& identifier : seen.saved["SeenRecipes"].AsArray())
        identifiers.push_back(identifier.AsString());
    EXPECT_EQ(notice.Data().SeenRecipes, identifiers);
    // Telling again of a recipe already told of writes the list again, as it stands.
    const auto recipe = GrummCraftingManager::Instance()->Recipes()->FindRecipeByName(identifiers.front());
    ASSERT_TRUE(recipe && recipe->Recipe);
    notice.MessageSetup({.messageData = recipe->Recipe.As<GrummCraftingRecipe>()});
    notice.ShowMenu();
    RunFrames(2);
    notice.HideMenu();
    EXPECT_EQ(Profile().Get(keys::kNewRecipes), seen.text);

    DiscountManager& discounts = *DiscountManager::Instance();
    for (const Json& group : groups.saved["SelectedABTests"].AsArray())
        EXPECT_EQ(discounts.FindTestIndex(group["PromotionName"].AsString()), group["TestIndex"].AsInteger());
    discounts.SavePreferences(true);
    EXPECT_EQ(Profile().Get(keys::kDiscounts), groups.text);
}

struct RecordsTest : SimTest {};

// The whole of an earlier build's store plays on: nothing in it is refused, and nothing throws.
TEST_F(RecordsTest, ASaveOfAnEarlierBuildPlaysOn)
{
    const fs::path home = folder / "earlier";
    {
        const HeadlessHost host;
        SqliteStore store((home / "save").string());
        for (const auto& [key, value] : Earlier().AsObject()) {
            if (value.IsInteger())
                store.Set(key, int(value.AsInteger()));
            else if (value.IsNumber())
                store.Set(key, float(value.AsNumber()));
            else
                store.Set(key, value.AsString());
        }
        ASSERT_TRUE(store.Save());
    }
    const Outcome played = Play("records-after.play", home);
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_EQ(ThrownLines(home), "");
    const std::string log = ReadFile(Folders::Under(home).LogFilePath());
    EXPECT_THAT(log, testing::AllOf(testing::HasSubstr("Popped mission from pool"),
                                    testing::Not(testing::HasSubstr("is refused"))));
}

}  // namespace
}  // namespace grumm::sim
