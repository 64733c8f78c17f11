/*
 * Covers the gift for signing in: how configured rewards become rows, how they are paid out, and
 * how the two invitations advertise them. Tests write the rewards into the global config, then
 * show a page or apply the gift and read the row texts back from the panel. A flag in the profile
 * records that the gift was claimed and decides whether an invitation still promises it. Rows are
 * built and removed over frames, so tests that show or hide a page run a few before counting.
 */
#include "TessNet/wire/GrummRumble2/StoreItems.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "metagame/signin/FacebookReward.h"
#include "metagame/signin/FacebookUpsell.h"
#include "profile/settings/SettingKeys.h"
#include "services/config/GRR2GlobalConfig.h"
#include "store/StoreManager.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

class SignIn : public GameTest {
protected:
    void SetUp() override { Boot(); }

    // Replaces only the rewards in a copy of the config and raises no update event, so call it
    // before the page is shown or the gift applied. The text must be valid JSON, because the parse
    // result is dereferenced unchecked.
    static void Configure(std::string_view rewards)
    {
        Json config = *GRR2GlobalConfig::Instance()->Dictionary();
        config.Set("FacebookRewards", *Json::Parse(rewards));
        GRR2GlobalConfig::Instance()->SetDictionary(config);
    }
    static FacebookReward& Reward() { return *FacebookReward::Instance(); }
    static Transform& Rows(std::string_view panel)
    {
        return *UIScreen::GetPanel(panel)->GetTransform().FindDescendant("Rows");
    }
    // Returns the texts in row order. A row without a label at this path would be a null
    // dereference rather than a failed check.
    static std::vector<std::string> Descriptions(const Transform& rows)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < rows.ChildCount(); ++row)
            texts.push_back(rows.Child(row).Find("DescriptionAnchor/Description")->GetComponent<Label>()->Text());
        return texts;
    }
};

TEST_F(SignIn, TheGiftIsListedAndPaidOnce)
{
    // The type in capitals still counts as coins, so matching ignores case. Of the four rewards,
    // three get a row.
    Configure(R"([{"rewardType": "KREWARDCOINS", "quantity": 500}, {"rewardType": "kRewardGems", "quantity": 5},
                  {"rewardType": "kRewardStoreItem", "quantity": 987654}, {"rewardType": "kRewardBoards", "quantity": 2}])");
    Reward().ShowMenu();
    RunFrames(2);
    EXPECT_EQ(Descriptions(Rows("FacebookReward")).size(), 3u);
    EXPECT_EQ(Descriptions(Rows("FacebookReward"))[0], "Coins x500");
    // Showing the page must not claim the gift; only applying it sets the flag.
    EXPECT_FALSE(FacebookReward::RewardReceived());
    Reward().ApplyRewards();
    RunFrames(2);
    EXPECT_FALSE(Reward().IsScreenActive());
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 500);
    EXPECT_EQ(Profile().GetInt("Currency_Gems"), 5);
    EXPECT_TRUE(FacebookReward::RewardReceived());
    EXPECT_EQ(Rows("FacebookReward").ChildCount(), 0);
}

TEST_F(SignIn, LuckyDiceOpenTheRewardsPageWithOnePrize)
{
    // Seven dice are configured, yet a single box is queued: the quantity does not multiply the
    // prize.
    Configure(R"([{"rewardType": "kGoldLuckyDice", "quantity": 7}])");
    Reward().ApplyRewards();
    const Ref<MysteryBoxRewardsPage> page = MysteryBoxRewardsPage::Instance();
    EXPECT_TRUE(page->IsScreenActive());
    EXPECT_EQ(page->MysteryBoxQueueSize(), 1);
}

// A tag that marks the item, and a reference that finds nothing, have no row.
TEST_F(SignIn, AStoreItemsRewardsBecomeRowsAndATagShowsNone)
{
    StoreItem item;
    auto coins = std::make_shared<StoreItems::CoinRewardPackage>();
    coins->Coins = 300;
    auto boost = std::make_shared<StoreItems::ScoreMultiplierBooster>();
    boost->Count = 2;
    auto tag = std::make_shared<StoreItems::ObjectTagRewardPackage>();
    tag->Tag = "Hidden";
    auto gone = std::make_shared<StoreItems::ItemReferenceReward>();
    gone->StoreRef = "Nowhere";
    gone->ItemRef = "Nothing";
    // Five entries leave two rows. The null at the end checks that a missing reward is passed over
    // instead of being dereferenced.
    item.Rewards = {coins, boost, tag, gone, nullptr};
    const Ref<SceneObject> grid =
        UIScreen::GetPanel("FacebookReward")->GetTransform().FindDescendant("Rows")->GetObject();
    Reward().PopulateGrid(grid, item);
    EXPECT_EQ(Descriptions(grid->GetTransform()), (std::vector<std::string>{"Coins x300", "Score Boost x2"}));
    // Clears whatever was logged on the way without checking it, as the wording is not the subject
    // here.
    TakeErrors();
}

TEST_F(SignIn, TheUpsellListsTheGiftAndEmptiesWhenHidden)
{
    Configure(
        R"([{"rewardType": "kRewardCoins", "quantity": 2500}, {"rewardType": "kRewardBoostStart", "quantity": 2}])");
    const Ref<FacebookUpsellPopup> upsell = FacebookUpsellPopup::Instance();
    EXPECT_TRUE(upsell->ReadyToDisplayMessage());
    upsell->ShowMenu();
    RunFrames(2);
    // Quantities from a thousand up carry a separator: 2500 reads as 2,500.
    EXPECT_EQ(Descriptions(Rows("FacebookUpsellPopup")), (std::vector<std::string>{"Coins x2,500", "Head Start x2"}));
    upsell->HideMenu();
    RunFrames(1);
    EXPECT_EQ(Rows("FacebookUpsellPopup").ChildCount(), 0);
}

// The gift is given once: both invitations then promise none, under a title that says what they are.
TEST_F(SignIn, AnInvitationPromisesNoGiftToWhoeverHasClaimedIt)
{
    Configure(R"([{"rewardType": "kRewardCoins", "quantity": 2500}])");
    // Sets the flag directly in place of a claim, while the config still holds a gift. Empty rows
    // can then only come from the flag.
    Profile().Set(keys::kFacebookRewardReceived, true);
    const auto title = [](std::string_view panel) {
        return UIScreen::GetPanel(panel)
            ->GetTransform()
            .FindDescendant("Heading")
            ->Find("Label")
            ->GetComponent<Label>()
            ->Text();
    };
    for (const std::string_view panel : {"FacebookUpsellPopup", "FacebookUpsellFullScreen"}) {
        // The two invitations are separate classes, so the panel name picks the instance and both
        // are handled as a plain UIScreen.
        const Ref<UIScreen> upsell = panel == "FacebookUpsellPopup"
                                         ? Ref<UIScreen>(FacebookUpsellPopup::Instance())
                                         : Ref<UIScreen>(FacebookUpsellFullScreen::Instance());
        upsell->ShowMenu();
        RunFrames(2);
        EXPECT_EQ(Rows(panel).ChildCount(), 0) << panel;
        EXPECT_EQ(title(panel), "Your Account") << panel;
        EXPECT_TRUE(
            UIScreen::GetPanel(panel)->GetTransform().FindDescendant("NoGift")->GetObject().IsActiveInHierarchy())
            << panel;
        upsell->HideMenu();
        RunFrames(1);
    }
    // With the flag cleared, the same pop-up promises the gift again, which shows that title and
    // rows are chosen at each showing and not once.
    Profile().Set(keys::kFacebookRewardReceived, false);
    FacebookUpsellPopup::Instance()->ShowMenu();
    RunFrames(2);
    EXPECT_EQ(title("FacebookUpsellPopup"), "Sign in for free gifts!");
    EXPECT_EQ(Rows("FacebookUpsellPopup").ChildCount(), 1);
    EXPECT_FALSE(
        UIScreen::GetPanel("FacebookUpsellPopup")->GetTransform().FindDescendant("NoGift")->GetObject().IsActiveSelf());
}

}  // namespace
}  // namespace grumm
