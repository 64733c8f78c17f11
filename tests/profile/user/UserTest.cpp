/*
 * Checks the starting boosts, the move of older settings to the cloud, the list of owned items and
 * the choice between device and cloud. Some tests plant older or damaged data before the device
 * starts.
 */
#include "profile/user/User.h"

#include "support/CloudWorld.h"

namespace grumm {
namespace {

using Profile = CloudWorld<User>;

TEST_F(Profile, OnlyAFreshInstallIsGivenBoosts)
{
    Start("a");
    EXPECT_EQ(user->DecrementSettingCloud("Boost_BoostStart", 3), 0);
    // No longer a fresh install, so the boost that was used up stays at 0 and is not given again.
    Start("a");
    EXPECT_EQ(user->GetInt("Boost_BoostStart"), 0);
    EXPECT_EQ(user->GetInt("Boost_BoostScore"), 3);
}

TEST_F(Profile, OlderSettingsAreMovedToTheCloud)
{
    for (const int version : {3, 4, 6}) {
        const std::string device = ToText(version);
        Plant(device, "AccountVersion", version);
        Plant(device, "BestScore", 900);
        Plant(device, "FacebookLoggedIn", "False");
        Start(device);
        // Versions 3 and 4 lie below 5 and have their score moved. Version 6 does not, though its
        // AccountVersion is set to 5 as well.
        EXPECT_EQ(user->IsKeyInCloudDocument("BestScore"), version < 5);
        EXPECT_EQ(user->GetBool("Facebook.RewardReceived"), version == 3);
        EXPECT_EQ(user->GetInt("AccountVersion"), 5);
    }
}

TEST_F(Profile, OwnedItemsSurviveADamagedEntry)
{
    Plant("a", "OwnedItems", R"({"Items":[12,"40",1.5,null,"x",0]})");
    Start("a");
    EXPECT_TRUE(user->CheckPurchase(40));
    EXPECT_FALSE(user->CheckPurchase(0));
    user->Purchase(12);
    user->Purchase(7);
    // The text "40" becomes a number, while 1.5, null and "x" are dropped. The 0 stays in the list
    // but is not a purchase, the 12 is not doubled and the 7 goes last.
    EXPECT_EQ(user->GetString("OwnedItems"), R"({"Items":[12,40,0,7]})");
}

TEST_F(Profile, TheCloudWinsUnaskedOnlyBeforeTheTutorialIsDone)
{
    Start("a");
    user->Purchase(7);
    Settle();

    Start("new");
    EXPECT_FALSE(user->CheckPurchase(7));
    Settle();
    user->ProcessDownloadedData();
    user->ApplyDownloadedData();
    EXPECT_TRUE(user->CheckPurchase(7));
    EXPECT_EQ(user->GetInt("Cloud.LoggedUsage"), 1);

    Start("played");
    // This one setting turns the silent download seen on "new" into a conflict for the player to
    // decide.
    user->SetSettingCloud("TutorialComplete", true);
    Settle();
    user->ProcessDownloadedData();
    EXPECT_EQ(user->CloudActionRequired(), eCloudActionRequired::ConflictResolution);
}

}  // namespace
}  // namespace grumm
