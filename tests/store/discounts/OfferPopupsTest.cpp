/*
 * Checks the store's two kinds of offer pop-up inside a booted game: the pack offer that runs for
 * a few hours, and the offer of one item the player can get. The fixture starts the game with the
 * tutorial done, and its helpers find the pop-ups by object name. A test then moves the clock, the
 * profile or the configuration, and reads what the offer answers. The profile and the clock are
 * the shared state, so the steps within a test build on each other and can't be reordered.
 */
#include "kits/widgets/display/Label.h"
#include "services/config/GRR2GlobalConfig.h"
#include "store/StoreManager.h"
#include "store/discounts/CanAffordPopup.h"
#include "store/discounts/PromoPopups.h"
#include "support/GameTest.h"
#include "ui/framework/UIBase.h"

namespace grumm {
namespace {

class OfferPopups : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Launch();
        // Set between Launch and Boot because Launch runs no frame: the game's first frame already
        // finds the tutorial done.
        Profile().SetSettingCloud("TutorialComplete", true);
        Boot();
        RunSeconds(1);
    }

    static Ref<PromoPopup> Starter()
    {
        return UIBase::Instance()
            ->GetTransform()
            .Parent()
            ->FindDescendant("StarterPackPromo")
            ->GetComponent<PromoPopup>();
    }
    static Ref<CanAffordPopup> Offer(std::string_view name)
    {
        return UIBase::Instance()->GetTransform().Parent()->FindDescendant(name)->GetComponent<CanAffordPopup>();
    }
    void Pass(double hours)
    {
        // The two frames let the game take up the new time before a test reads a tile.
        host.clock.ShiftDate(TimeSpan::FromHours(hours));
        RunFrames(2);
    }
};

TEST_F(OfferPopups, APackOfferRunsForItsHoursFromItsFirstShowingAndAgainTheNextDay)
{
    PromoPopup& offer = *Starter();
    const Ref<SceneObject> tile =
        UIBase::Instance()->GetTransform().Parent()->FindDescendant("StarterPackTile")->GetObject();
    EXPECT_TRUE(offer.ReadyToDisplayMessage());
    EXPECT_FALSE(offer.ShouldShowNotification()) << "the tile waits for the first showing";

    offer.ShowMenu();
    RunFrames(2);
    const Ref<Transform> rewards = offer.GetTransform().FindDescendant("Rewards");
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->ChildCount(), 3) << "a row for each of the pack's coins, starts and boosts";
    offer.HideMenu();
    // The window is four hours long. The tolerance of 0.01 hours is 36 seconds, which leaves room
    // for the frames run since the showing.
    EXPECT_NEAR(offer.GetTimeRemaining().TotalHours(), 4, 0.01);
    RunFrames(2);
    EXPECT_TRUE(tile->IsActiveSelf()) << "the main menu shows the tile once the window runs";
    EXPECT_FALSE(offer.UpdateNotification(tile, nullptr)) << "nothing changed since";

    // Five hours outlast the window of four, and the time left is then zero, not minus one hour.
    Pass(5);
    EXPECT_FALSE(offer.ShouldShowNotification());
    EXPECT_EQ(offer.GetTimeRemaining(), TimeSpan());
    EXPECT_FALSE(tile->IsActiveSelf());
    EXPECT_TRUE(offer.ReadyToDisplayMessage()) << "ready until the day changes";

    Pass(24);
    EXPECT_TRUE(offer.ReadyToDisplayMessage());
    EXPECT_EQ(offer.GetTimeRemaining(), TimeSpan()) << "a new day clears the old window";

    // Owning the pack ends the offer, although it was ready just before on the same day.
    Profile().Purchase(offer.PromoItem()->ItemId);
    EXPECT_FALSE(offer.ReadyToDisplayMessage());
}

// The window lies under the keys that the content names, as an earlier build stored them.
TEST_F(OfferPopups, AWindowThatAnEarlierStartOpenedRunsOn)
{
    PromoPopup& offer = *Starter();
    const DateTime now = DateTime::Now();
    // Opened three hours ago, a window of four hours has one left. The day stored next is today's,
    // since a new day would clear the window.
    Profile().SetSetting("StarterPromoRevealTick", (now + TimeSpan::FromHours(-3)).Ticks());
    Profile().SetSetting("StarterPromoLastMenuDay", now.DayOfYear());
    EXPECT_TRUE(offer.ReadyToDisplayMessage());
    EXPECT_NEAR(offer.GetTimeRemaining().TotalHours(), 1, 0.01);

    offer.DebugResetPrefs();
    EXPECT_FALSE(Profile().HasKey("StarterPromoRevealTick"));
    EXPECT_FALSE(Profile().HasKey("StarterPromoLastMenuDay"));
}

TEST_F(OfferPopups, TheCanAffordOfferTakesTheFirstListByPriorityAndItsCheapest)
{
    CanAffordPopup& offer = *Offer("CanAfford");
    Profile().SetSettingCloud("Currency_Coins", 5000);
    Profile().SetSettingCloud("Currency_Gems", 50);
    ASSERT_TRUE(offer.FindAffordableItem());
    EXPECT_EQ(offer.FindAffordableItem()->Name, "grummlinacharacter_eldainty_outfit") << "gems come first";

    // The balance is read afresh at each call, so no frame has to run between these changes.
    Profile().SetSettingCloud("Currency_Gems", 0);
    EXPECT_EQ(offer.FindAffordableItem()->Name, "grummlinacharacter_redhood_outfit");
    Profile().Purchase(6008);
    // With 5000 coins the 6000 outfit is too dear, so once 6008 is owned the 4000 one is picked.
    EXPECT_EQ(offer.FindAffordableItem()->Name, "grummcharacter_potionmaster_outfit");
    Profile().SetSettingCloud("Currency_Coins", 3000);
    EXPECT_FALSE(offer.FindAffordableItem()) << "the 4000 and 6000 outfits are out of reach";
}

TEST_F(OfferPopups, APromotedTokenOutfitIsUnlockedWithoutSpendingAndWorn)
{
    // A copy is changed and handed back whole, so the other settings stay as they were. This must
    // come before CreateMessage, which picks the item from the list.
    Json config = *GRR2GlobalConfig::Instance()->Dictionary();
    config.Set("ItemPromo", Json::Array({int64_t(6003)}));
    GRR2GlobalConfig::Instance()->SetDictionary(config);
    CanAffordPopup& offer = *Offer("ItemPromo");
    offer.CreateMessage();
    ASSERT_TRUE(offer.CurrentItem());
    EXPECT_EQ(offer.CurrentItem()->ItemId, 6003);

    offer.ShowMenu();
    RunSeconds(1);
    EXPECT_EQ(offer.GetTransform().FindDescendant("Buy")->Find("Label")->GetComponent<Label>()->Text(), "Unlock");
    // Taken before the button is pressed, to show that the item becomes owned while the coins stay
    // the same.
    const int coins = Profile().GetInt("Currency_Coins");
    offer.BuyButtonPressed();
    RunFrames(2);
    EXPECT_TRUE(Profile().CheckPurchase(6003));
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), coins);
    EXPECT_EQ(Profile().GetString("Outfit_Outfit"), "grummcharacter_knight_outfit");
    EXPECT_FALSE(offer.IsScreenActive());

    offer.CreateMessage();
    EXPECT_FALSE(offer.PickPromotedItem()) << "an owned promoted item is dropped from the list";
}

}  // namespace
}  // namespace grumm
