/*
 * Checks mystery boxes from the draw to the payout. Prizes come from the manager, either drawn
 * from a tier's table or made to order, and wait in the rewards page's queue. The tests open them
 * there one at a time and compare the player's profile before and after. Others cover the outfits
 * that tokens complete, boxes picked up in a run, the item screen's cart and the daily free
 * videos.
 */
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameLayers.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/display/Label.h"
#include "metagame/boxes/MysteryBoxManager.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "metagame/tokens/TokenMgr.h"
#include "metagame/tokens/TokenScreens.h"
#include "presentation/characters/TrolleyBase.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreManager.h"
#include "support/GameTest.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

using enum EMysteryBoxType;
using testing::Contains;
using testing::HasSubstr;

const std::string kKnight = "grummcharacter_knight_outfit";          // for 10 tokens
const std::string kAdventurer = "grummcharacter_adventurer_outfit";  // for 25

TEST(PrizeTable, ARollFallsOnThePrizeWhoseWeightCoversIt)
{
    // The weights add up to bounds of 0.5, 0.75 and 1, and a roll exactly on a bound belongs to
    // the next prize, so 0.5 gives B. The ends are the special cases: 0 must pass over the
    // weightless "None", and 1 must stay with C instead of reaching "Withdrawn". A table with no
    // weight at all yields null.
    const BoxData table{Tier0, {{"None", 0}, {"A", 0.5f}, {"B", 0.25f}, {"C", 0.25f}, {"Withdrawn", 0}}};
    for (const auto& [roll, id] : {std::pair{0.0f, "A"}, {0.49f, "A"}, {0.5f, "B"}, {0.75f, "C"}, {1.0f, "C"}})
        EXPECT_EQ(table.PrizeAt(roll)->localisedName, id) << roll;
    EXPECT_EQ((BoxData{Tier0, {{"None", 0}}}).PrizeAt(0), nullptr);
}

class MysteryBox : public GameTest {
protected:
    void SetUp() override
    {
        Boot();
        boxes = MysteryBoxManager::Instance();
        page = MysteryBoxRewardsPage::Instance();
    }

    static void Configure(std::string_view yaml)
    {
        GRR2GlobalConfig::Instance()->SetDictionary(ParseYaml(yaml));
        // Setting the dictionary does not announce the change here; the event is raised
        // afterwards, so that its listeners find the new values.
        GRR2GlobalConfig::Instance()->OnValuesUpdated.Raise();
    }

    PrizePtr Prize(std::string id, int quantity)
    {
        return boxes->SpecificPrize(std::move(id), quantity, Tier1, EMysteryBoxStyle::Default);
    }

    void Show()
    {
        page->ShowMenu();
        RunFrames(2);
    }

    // With a double tap at each step.
    void OpenAndGoOn()
    {
        // Each call is made twice on purpose: the second must neither pay again nor skip the next
        // box in the queue. The 1.1 s between them outlasts the counting up of the amount.
        page->MysteryBoxCollect();
        page->MysteryBoxCollect();
        RunSeconds(1.1f);
        page->MysteryBoxTapToContinue();
        page->MysteryBoxTapToContinue();
        RunFrames(2);
    }

    static std::string TextIn(const Ref<Component>& screen, std::string_view name)
    {
        return screen->GetTransform().FindDescendant(name)->GetComponent<Label>()->Text();
    }
    static int Coins() { return Profile().GetInt("Currency_Coins"); }
    static int Wealth()
    {
        // Adds up unlike things, which is fine for comparing before and after: whichever of them a
        // prize pays, the sum grows by its quantity. Three gems or three knight tokens both add 3.
        // A new kind of prize must be added here, or the payout checks will miss it.
        return Coins() + Profile().GetInt("Currency_Gems") + Profile().GetInt("Boost_BoostStart") +
               Profile().GetInt("Boost_BoostScore") + Profile().GetInt("Token_" + kKnight) +
               Profile().GetInt("Token_" + kAdventurer);
    }

    Ref<MysteryBoxManager> boxes;
    Ref<MysteryBoxRewardsPage> page;
};

TEST_F(MysteryBox, ABoxOfEachTierIsBoughtAndPaysOnce)
{
    // All boxes are queued before the first is opened, so the loop below also checks that they
    // come up in the order they were bought.
    for (const EMysteryBoxType tier : EnumValues<EMysteryBoxType>())
        StoreManager::Instance()->ShowMysteryBox(tier);
    RunFrames(2);
    for (const EMysteryBoxType tier : EnumValues<EMysteryBoxType>()) {
        // The prize and the sum are taken before opening, because OpenAndGoOn moves the page on to
        // the next box.
        const PrizePtr prize = page->CurrentPrize();
        const int before = Wealth();
        EXPECT_EQ(prize->boxData.type, tier);
        EXPECT_TRUE(prize->boxUIData.box3dModel->IsActiveInHierarchy());
        OpenAndGoOn();
        EXPECT_EQ(Wealth(), before + prize->quantity);
    }
    EXPECT_EQ(UIScreen::TopScreen(), MainMenuScreen::Instance());
    EXPECT_TRUE(UI::Instance()->m_MainCameraGO->IsActiveSelf());
}

TEST_F(MysteryBox, EveryShippedPrizeHasItsLooksAndNames)
{
    for (const BoxData& table : GRR2GlobalConfig::Instance()->GetMysteryBoxRewards()) {
        for (const PrizeData& prize : table.prizes) {
            const std::string& id = prize.localisedName;
            EXPECT_TRUE(boxes->GetPrizeUIData(id)) << id;
            // Both the singular and the plural name are looked up, as the text shown depends on
            // the quantity.
            EXPECT_THAT(Localise(id) + Localise(id + "s"), testing::Not(HasSubstr("MISSING")));
        }
    }
}

TEST_F(MysteryBox, APageThatIsCoveredAndShownAgainDoesNotPayAgain)
{
    page->AddPendingMysteryBoxPrize(Prize("MysteryBox_Coin", 200));
    Show();
    // Back on an unopened box opens and pays it, so the 200 coins are already in when the menu
    // covers the page. Opening it again after the return must leave 200, not 400.
    page->BackButton();
    MainMenuScreen::Instance()->ShowMenu();
    Show();
    OpenAndGoOn();
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(page->MysteryBoxQueueSize(), 0);
}

TEST_F(MysteryBox, ALargeAmountCountsUpAndCanBeDoubledOnce)
{
    int awards = 0;
    // The callback counts payouts, and the final flag allows doubling.
    page->AddPendingMysteryBoxPrize(Prize("MysteryBox_Coin", 200), {page.Get(), [&] { ++awards; }}, true);
    Show();
    page->BackButton();
    // The pattern must match the whole text, so a single digit shows that the count has only just
    // begun.
    EXPECT_THAT(TextIn(page, "Reward"), testing::MatchesRegex("[0-9] Coins"));
    RunSeconds(1.1f);
    EXPECT_EQ(TextIn(page, "Reward"), "200 Coins");

    page->DoubleVideoCallback(true);
    // The second answer is ignored. Doubling pays another 200 once, which makes 400 coins and two
    // awards: one for the prize and one for its double.
    page->DoubleVideoCallback(true);
    RunSeconds(1.1f);
    EXPECT_EQ(TextIn(page, "Reward"), "400 Coins");
    EXPECT_EQ(Coins(), 400);
    EXPECT_EQ(awards, 2);
}

// Doubling takes a video, and offline there is none: the button that would only apologise is not offered.
TEST_F(MysteryBox, OfflineThePrizeIsNotOfferedForDoubling)
{
    page->AddPendingMysteryBoxPrize(Prize("MysteryBox_Coin", 162));
    Show();
    page->MysteryBoxCollect();
    RunSeconds(1.1f);
    EXPECT_EQ(TextIn(page, "Reward"), "162 Coins");
    EXPECT_TRUE(World::Find("MysteryBox/Continue"));
    EXPECT_FALSE(World::Find("MysteryBox/Double"));
}

TEST_F(MysteryBox, APrizeWithoutLooksOrQuantityCanStillBeLeft)
{
    // One prize has a name nothing knows, the other a known name but a quantity of 0. Neither may
    // trap the player on the page. The list of errors is exact, so any further one would fail the
    // test.
    page->AddPendingMysteryBoxPrize(Prize("MysteryBox_Turnip", 1));
    page->AddPendingMysteryBoxPrize(Prize("MysteryBox_Coin", 0));
    Show();
    OpenAndGoOn();
    OpenAndGoOn();
    EXPECT_FALSE(page->IsScreenActive());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("Unknown Prize name"), HasSubstr("Unknown token")));
}

TEST_F(MysteryBox, WithNothingToDrawThePrizeIsOneCoin)
{
    for (const char* tables :
         {"{}", "MysteryBox_Tier2: [{id: MysteryBox_Gem, quantityMin: 5, quantityMax: 5, probability: 0}]"}) {
        Configure(tables);
        const PrizePtr prize = boxes->RandomPrize(Tier2);
        EXPECT_EQ(prize->Id(), "MysteryBox_Coin");
        EXPECT_EQ(prize->quantity, 1);
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("No prize to draw")));
    }
}

TEST_F(MysteryBox, TheTokensOfACompleteOutfitLeaveTheTablesForGood)
{
    // The weights of a million to one make the draw practically certain to give a knight token
    // while the outfit is still in the table.
    const std::string table = "MysteryBox_Tier1:\n- {id: MysteryBox_" + kKnight +
                              ", quantityMin: 1, quantityMax: 1, probability: 1000000}\n"
                              "- {id: MysteryBox_Gem, quantityMin: 1, quantityMax: 1, probability: 1}";
    Configure(table);
    const Ref<TokenType> knight = TokenMgr::Instance()->GetTokenType(kKnight);
    // The outfit needs 10 tokens. Eight and then one more leave it incomplete, and both calls
    // return false; the tenth returns true, unlocks the outfit and moves the next goal on to the
    // adventurer.
    EXPECT_FALSE(TokenMgr::Instance()->IncrementTokens(*knight, 8));
    EXPECT_FALSE(boxes->RewardPrize(*boxes->RandomPrize(Tier1)));
    EXPECT_FALSE(TokenMgr::Instance()->IsUnlocked(*knight));
    EXPECT_EQ(page->NextUnlockItem()->Name, kKnight);

    EXPECT_TRUE(boxes->RewardPrize(*boxes->RandomPrize(Tier1)));
    EXPECT_TRUE(Profile().CheckPurchase(kKnight) && TokenMgr::Instance()->IsUnlocked(*knight));
    EXPECT_EQ(page->NextUnlockItem()->Name, kAdventurer);
    // Loading the same table again must not bring the knight back, so even at these odds the gem
    // is drawn.
    Configure(table);
    EXPECT_EQ(boxes->RandomPrize(Tier1)->Id(), "MysteryBox_Gem");

    // After the store is set up again from an empty argument, the outfit no longer counts as
    // unlocked, despite the purchase seen above.
    StoreManager::Instance()->Init({});
    EXPECT_FALSE(TokenMgr::Instance()->IsUnlocked(*knight));
}

TEST_F(MysteryBox, CompletedOutfitsArePresentedOnceEachAfterTheLastBox)
{
    // Each prize of 30 tokens is enough for its outfit (10 and 25). The second knight prize
    // completes nothing new, so three boxes lead to two presentations.
    for (const std::string& outfit : {kKnight, kKnight, kAdventurer})
        page->AddPendingMysteryBoxPrize(Prize(TokenPrizeId(outfit), 30));
    Show();
    for (int box = 0; box < 3; ++box)
        OpenAndGoOn();

    const Ref<TokenUnlock> unlock = TokenUnlock::Instance();
    for (const char* progress : {"10/10", "25/25"}) {
        RunSeconds(1);
        ASSERT_TRUE(unlock->IsScreenActive() && page->IsScreenActive());
        // The count stops at what the outfit needs: 10/10, not 30/10.
        EXPECT_EQ(TextIn(unlock, "Count"), progress);
        unlock->CollectCallback();
    }
    EXPECT_EQ(UIScreen::TopScreen(), MainMenuScreen::Instance());
}

TEST_F(MysteryBox, ABoxPickedUpInARunIsOpenedAfterIt)
{
    Profile().SetSettingCloud("TutorialComplete", true);
    Profile().SetSettingCloud("Currency_Gems", 0);
    Reboot();
    // The page from SetUp belongs to the world before the reboot, so it is fetched again. The
    // boxes member is not, and this test must not use it.
    page = MysteryBoxRewardsPage::Instance();
    StartRun();
    GrummController::Instance()->SendMessage("PickupCollect_MysteryBox");
    ASSERT_TRUE(RunUntil([&] { return page->IsScreenActive(); }, 120));
    RunFrames(2);
    const PrizePtr prize = page->CurrentPrize();
    // Read after the run and before collecting, so whatever the run has paid in by now is not
    // taken for the prize.
    const int before = Wealth();
    page->MysteryBoxCollect();
    EXPECT_EQ(prize->style, EMysteryBoxStyle::Boss);
    EXPECT_EQ(Wealth(), before + prize->quantity);
}

TEST_F(MysteryBox, AnItemScreenGrowsACartInAndTakesItAway)
{
    const Ref<ItemScreen> screen =
        SpawnWith<ItemScreenDefault>("{m_DefaultItemName: basic_cart, m_ComeInCurve: linear}");
    screen->ShowMenu();
    RunSeconds(1.5f);
    const Ref<TrolleyBase> cart = CutsceneManager::Instance()->CutsceneCamera()->GetComponentInChildren<TrolleyBase>();
    // By 1.5 s the cart has finished growing and stands at its full size.
    EXPECT_EQ(cart->GetTransform().LocalScale(), Vec3(1));
    EXPECT_EQ(cart->GetComponentInChildren<MeshRenderer>()->GetObject().Layer(), LayerNumber(GameLayers::Cutscene));
    screen->HideMenu();
    RunFrames();
    // The reference turns false once its object is gone, which tells a removed cart from one that
    // is merely hidden.
    EXPECT_FALSE(cart);
}

TEST_F(MysteryBox, TheLastFreeVideoOfAWindowPaysGems)
{
    for (int video = 0; video < 3; ++video) {
        ASSERT_TRUE(boxes->CanDisplayMysteryBoxReward());
        boxes->RewardDailyVideoAd();
    }
    // Three videos are allowed per window: the first two each queue a box, and the third pays one
    // gem directly.
    EXPECT_EQ(page->MysteryBoxQueueSize(), 2);
    EXPECT_EQ(Profile().GetInt("Currency_Gems"), 1);
    EXPECT_FALSE(boxes->CanDisplayMysteryBoxReward());
    // 1441 minutes is one minute more than a day, enough to open a new window.
    host.clock.ShiftDate(TimeSpan::FromMinutes(1441));
    EXPECT_TRUE(boxes->CanDisplayMysteryBoxReward() && !boxes->FreeRewardType());
}

}  // namespace
}  // namespace grumm
