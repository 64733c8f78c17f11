/*
 * Checks how settings are read, counted, wiped and saved on one device, down to values that do not
 * parse and sums that overflow. Plant puts raw values into a device's storage before Start loads
 * the profile from it, which is how damaged or older data gets in. Other tests watch the periodic
 * synchronisation, the validation of declared cloud keys, and the adaptors that write to the
 * running profile.
 */
#include "profile/settings/PrefsAdaptors.h"
#include "profile/settings/TestUser.h"

namespace grumm {
namespace {

using Settings = CloudWorld<TestUser>;

TEST_F(Settings, AnAbsentOrDamagedSettingGivesItsDefault)
{
    Plant("a", "Coins", "plenty");
    Plant("a", "Date", "12x");
    Plant("a", "Name", 7);
    Plant("a", "User.PreviousServer", "L1ve");
    Plant("a", "CloudDocument_UserBase", R"({"content":{"Coins":{"$content":)");
    Start("a");

    int coins = 5;
    int64_t date = 5;
    std::string name = "x";
    // The next call runs only if the one before returned false, so when this passes all three have
    // overwritten their output: 5, 5 and "x" become 0, -1 and empty.
    EXPECT_FALSE(user->GetSetting("Coins", coins) || user->GetSetting("Date", date) || user->GetSetting("Name", name));
    EXPECT_EQ(std::tuple(coins, date, name), std::tuple(0, -1, ""));
    EXPECT_EQ(user->GetLong("Absent"), -1);
    EXPECT_TRUE(Logged("The setting Coins does not read as Int32"));
    EXPECT_TRUE(Logged("The stored state of UserBase is damaged"));
    // The stored "L1ve" must not count as a change of server, since such a change wipes the
    // profile.
    EXPECT_FALSE(user->ServerTypeHasChanged());

    user->SetSetting("Zero", 0);
    user->SetSetting("Empty", "");
    // A stored zero or empty text is a value, and is told apart from an absent one by the true
    // returned.
    EXPECT_TRUE(user->GetSetting("Zero", coins) && user->GetSetting("Empty", name));
}

TEST_F(Settings, ADecrementStopsAtZero)
{
    Start("a");
    EXPECT_EQ(user->IncrementSettingCloud("Coins", 5), 5);
    // Taking 6 from 5 is refused with -1 and leaves the 5, which the next line can then take down
    // to exactly 0.
    EXPECT_EQ(user->DecrementSettingCloud("Coins", 6), -1);
    EXPECT_EQ(user->DecrementSettingCloud("Coins", 5), 0);
    EXPECT_TRUE(user->IsKeyInCloudDocument("Coins"));
}

TEST_F(Settings, ACountNeitherWrapsRoundNorGrowsByADecrement)
{
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    Start("a");
    user->SetSettingCloud("Coins", kMost - 1);
    // One below the maximum plus 250 stops at the maximum. The debt below does the same at the
    // other end.
    EXPECT_EQ(user->IncrementSettingCloud("Coins", 250), kMost);
    EXPECT_EQ(user->IncrementSetting("Coins", kMost), kMost);
    user->SetSetting("Debt", kLeast + 1);
    EXPECT_EQ(user->IncrementSetting("Debt", -5), kLeast);

    // A negative price would pay the player: it is refused, and so is one that cannot be written down.
    user->SetSettingCloud("Coins", 10);
    EXPECT_EQ(user->DecrementSettingCloud("Coins", -600), -1);
    // Negating kLeast overflows an int, so this price must be refused before its sign is turned.
    EXPECT_EQ(user->DecrementSetting("Coins", kLeast), -1);
    EXPECT_EQ(user->GetInt("Coins"), 10);
}

TEST_F(Settings, AChangeOfServerWipesEverything)
{
    Plant("a", "User.PreviousServer", "Dev");
    Plant("a", "AccountVersion", 1);
    Plant("a", "Coins", 10);
    Start("a");
    EXPECT_TRUE(user->ServerTypeHasChanged());
    EXPECT_FALSE(user->HasKey("Coins"));
    EXPECT_EQ(user->freshInstalls, 1);
}

TEST_F(Settings, NothingIsSavedOrSentWhileSavingIsDisabled)
{
    Start("a");
    Settle();
    int batches = 0;
    intercept = [&](const std::string& body) { return batches += Asks(body, "GetTimestamp"), std::nullopt; };
    user->savingEnabled = false;
    user->SetSettingCloud("Coins", 1);
    RunFrames(10);
    // Drops whatever was not saved, so the missing key shows that ten frames wrote nothing.
    host.store->DiscardUnsaved();
    EXPECT_FALSE(user->HasKey("Coins"));
    // Longer than the 60 seconds of CloudSyncPeriod, so a periodic synchronisation would have
    // shown itself.
    RunSeconds(70);
    EXPECT_EQ(batches, 0);

    user->savingEnabled = true;
    Settle();
    user->SetSettingCloud("Coins", 1);  // equal to the document's
    // Setting an equal value starts nothing, so the count is still 1 after 55 seconds. The 10 that
    // follow pass the 60 second mark and bring the second batch.
    RunSeconds(55);
    EXPECT_EQ(batches, 1);
    RunSeconds(10);
    EXPECT_EQ(batches, 2);
    intercept = nullptr;
}

TEST_F(Settings, ValidationReportsWritesThatDoNotFit)
{
    Start("a", Ending::Quit, "{validates: true}");
    // Coins is declared as Int32, so this write fits and is not reported. The five calls after it
    // each give one of the errors below, in order.
    user->SetSettingCloud("Coins", 1);
    user->SetSetting("Coins", 2);
    user->SetSettingCloud("Coins", int64_t{3});
    user->SetSettingCloud("Gems", 4);
    user->AddCloudKeyValidation({"Coins", CloudPref::DataType::Int32});
    user->DeleteKey("Coins");
    ExpectErrors({"non-cloud function for cloud key: Coins", "Expected Type: Int32 Found type: Int64",
                  "cloud function for non-cloud key: Gems", "duplicate key:Coins", "not implemented"});
    // Validation only reports: the undeclared key was written all the same.
    EXPECT_EQ(user->GetInt("Gems"), 4);
}

TEST_F(Settings, TheCraftingAdaptorWritesToTheCloudAndWipesNothing)
{
    CraftingPrefsAdaptor crafting;
    // No profile has been started yet, so the adaptor falls back on the default it is given.
    EXPECT_EQ(crafting.GetInt("Iron", 9), 9);
    Start("a");
    UserBasePrefsAdaptor().SetInt("Volume", 3);
    crafting.SetInt("Iron", 2);
    crafting.DeleteAll();
    EXPECT_EQ(crafting.GetInt("Iron", 9), 2);
    // Through this adaptor an absent long reads as 0, where the profile itself gives -1.
    EXPECT_EQ(crafting.GetLong("Absent"), 0);
    EXPECT_TRUE(user->IsKeyInCloudDocument("Iron"));
    EXPECT_FALSE(user->IsKeyInCloudDocument("Volume"));
}

}  // namespace
}  // namespace grumm
