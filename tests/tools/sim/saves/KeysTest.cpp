/*
 * Puts a saved device store, kept as a JSON fixture, back into Prefs and checks that the declared
 * settings find their values in it. Today parses the fixture, Restore writes its entries by kind,
 * and TextOf strips the kind so that the tests can compare plain text. Both tests restore before
 * they boot, so the saved values are in place when the game starts. The first reads through the
 * profile's settings; the second reads the cloud document and the performance keys straight from
 * storage, then the crafting records from the booted game.
 */
#include "Sim.h"
#include "base/performance/PerformanceDetector.h"
#include "crafting/GrummCraftingManager.h"
#include "engine/device/Prefs.h"
#include "profile/settings/CloudDocumentManager.h"
#include "profile/settings/SettingKeys.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace grumm::sim {
namespace {

// keys/today.json holds the device store that records.play left, as the build before the settings were declared wrote
// it: "int 5", "float 0x1.8p+1" or "text ...". The store's copy of the server's catalogue is left out.
const Json& Today()
{
    // Parsed once, on the first call, and shared by both tests. Text that does not parse becomes a
    // default Json, which is why each test asserts an object before it restores.
    static const Json fixture =
        Json::Parse(SimTest::ReadFile(fs::path(SAVES_SCRIPTS) / "keys" / "today.json")).value_or(Json());
    return fixture;
}

// Drops the kind and the first space, so "int 5" gives "5", and spaces later in a text are kept.
// The result is a view into the argument, which must outlive it.
std::string_view TextOf(std::string_view described)
{
    // With no space at all, find gives npos, and adding 1 wraps to 0, so the whole string comes
    // back.
    return described.substr(described.find(' ') + 1);
}

// Puts the saved values back into the device's store, each of its own kind.
void Restore()
{
    // The prefixes are tested with their space, and whatever matches neither number kind is stored
    // as text. strtof reads the hexadecimal form exactly, "0x1.8p+1" being 1.5 * 2 = 3; it needs a
    // terminated string, hence the copy of the view.
    for (const auto& [key, value] : Today().AsObject()) {
        const std::string_view described = value.AsString();
        if (described.starts_with("int "))
            Prefs::SetInt(key, ParseInt(TextOf(described)).value());
        else if (described.starts_with("float "))
            Prefs::SetFloat(key, std::strtof(std::string(TextOf(described)).c_str(), nullptr));
        else
            Prefs::SetString(key, TextOf(described));
    }
}

class SavedKeysTest : public GameTest {};

// Each kind of declaration, a family's keys among them, reads what the earlier build stored under its key.
TEST_F(SavedKeysTest, EveryKindOfSettingReadsBackWhatAnEarlierBuildSaved)
{
    ASSERT_TRUE(Today().IsObject());
    Restore();
    Boot();
    const User& user = Profile();
    // The kind is lost here, so a number is compared by its digits whether it was stored as an int
    // or as text.
    const auto saved = [](std::string_view key) { return std::string(TextOf(Today()[key].AsString())); };

    const std::pair<const Setting<int>&, std::string_view> ints[] = {
        {keys::kCoins, "Currency_Coins"},      {keys::kGems, "Currency_Gems"},
        {keys::kGrummRuns, "A_GrummRun"},      {keys::kBestScore, "BestScore"},
        {keys::kNumberOfRuns, "NumberOfRuns"}, {keys::kDailyRewardDayOfYear, "DailyReward.DayOfYear"}};
    for (const auto& [setting, key] : ints) {
        // Checks the declared key itself, so a renamed key fails even where the value read happens
        // to match.
        EXPECT_EQ(setting.m_Key, key);
        EXPECT_EQ(std::to_string(user.Get(setting)), saved(key)) << key;
    }
    // A family is called with the name that ends its key, while ByKey takes the whole key.
    EXPECT_EQ(std::to_string(user.Get(keys::kUpgradeLevel("Magnet"))), saved("Upgrade_Magnet"));
    EXPECT_EQ(std::to_string(user.Get(keys::kBoosts.ByKey("Boost_Magnet"))), saved("Boost_Magnet"));
    EXPECT_EQ(std::to_string(user.Get(keys::kAdvertImpressions("SaveMe"))), saved("QuillAds_Impressions_SaveMe"));

    // Flags are compared as text: "True" counts as true and anything else as false.
    EXPECT_EQ(user.Get(keys::kTutorialComplete), saved("TutorialComplete") == "True");
    EXPECT_EQ(user.Get(keys::kCraftingTutorialComplete), saved("CraftingTutorialComplete") == "True");
    EXPECT_EQ(user.Get(keys::kSound), saved("Sound") == "True");
    EXPECT_EQ(user.Get(keys::kBossUnlocked), saved("BossUnlocked") == "True");

    EXPECT_EQ(std::to_string(user.Get(keys::kFirstPlayedDate)), saved("FirstPlayedDate"));
    EXPECT_EQ(std::to_string(user.Get(keys::kLastPlayed)), saved("LastPlayHelperTick"));
    EXPECT_EQ(std::to_string(user.Get(keys::kMessageLastClosed("RateMe"))), saved("MM_RateMe"));
    EXPECT_EQ(std::to_string(user.Get(keys::kAdvertCooldown("SaveMe"))), saved("QuillAds_Cooldown_SaveMe"));

    // Exact equality holds because Restore put the same text through strtof.
    EXPECT_EQ(user.Get(keys::kDistanceInTheme), std::strtof(saved("DistanceInTheme").c_str(), nullptr));

    EXPECT_EQ(user.Get(keys::kOutfit), saved("Outfit_Outfit"));
    EXPECT_EQ(user.Get(keys::kTrolley), saved("Outfit_Trolley"));
    EXPECT_EQ(user.Get(keys::kPreviousServer), saved("User.PreviousServer"));
    EXPECT_EQ(user.Get(keys::kPickupIntervals("Magnet")), saved("PickupData:Magnet"));
    EXPECT_EQ(user.Get(keys::kChallengeStats), saved("ChallengeStatsData"));
}

// The keys that the libraries keep beside their code, and the cloud document's own, read the same save.
TEST_F(SavedKeysTest, TheLibrariesKeysAndTheCloudDocumentReadBackWhatAnEarlierBuildSaved)
{
    ASSERT_TRUE(Today().IsObject());
    Restore();
    const auto saved = [](std::string_view key) { return std::string(TextOf(Today()[key].AsString())); };

    // Read before Boot, so that nothing written while starting can take the place of the restored
    // values.
    const std::optional<LocalDocumentState> document =
        CloudDocumentManager::StorageAdaptor().LoadLocalDocumentState("UserBase");
    ASSERT_TRUE(document) << "the cloud document's local state lies under CloudDocument_UserBase";
    EXPECT_EQ(document->Serialise(), saved("CloudDocument_UserBase"));

    EXPECT_EQ(Prefs::Get(PerformanceDetector::kStoredLevel), saved("PERFORMANCE_LEVEL"));
    EXPECT_EQ(std::to_string(Prefs::Get(PerformanceDetector::kStoredQuality)), saved("QUALITY_LEVEL"));
    EXPECT_EQ(std::to_string(Prefs::Get(PerformanceDetector::kStoredFrameRate)), saved("TARGET_FRAMERATE"));
    EXPECT_EQ(Prefs::Get(PerformanceDetector::kStoredLodBias), std::strtof(saved("LOD_BIAS").c_str(), nullptr));

    Boot();
    const GrummCraftingManager& crafting = *GrummCraftingManager::Instance();
    for (const char* name : {"Magnet", "MossyToadstool", "SeaShell", "SmellyCheese"}) {
        const Ref<Quillwort::Crafting::Craftable> craftable = crafting.FindCraftable(name);
        ASSERT_TRUE(craftable) << name;
        EXPECT_EQ(std::to_string(crafting.GetCraftableInventoryCount(craftable)),
                  saved(fmt::format("Crafting_{}", name)));
    }
    const auto recipe = crafting.Recipes()->FindRecipeByName("StartMagnet1");
    ASSERT_TRUE(recipe);
    EXPECT_EQ(crafting.HasCraftedRecipe(*recipe->Recipe), saved("Crafting_RecipeCrafted_StartMagnet1") == "True");
    EXPECT_EQ(crafting.HasDiscoveredRecipe(*recipe->Recipe), saved("Crafting_DiscoveredRecipe_StartMagnet1") == "True");
    // Only the number of crafts under way is compared here, not what they hold.
    EXPECT_EQ(crafting.PendingCraftables().size(), Json::Parse(saved("Crafting_PendingCraftables"))->AsArray().size());
    EXPECT_TRUE(Profile().IsInCloudDocument(keys::kBoostStarts)) << "the document that was loaded holds the boosts";
}

}  // namespace
}  // namespace grumm::sim
