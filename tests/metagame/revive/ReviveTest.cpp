#include "game/hero/GrummController.h"
#include "kits/widgets/core/Panel.h"
#include "metagame/revive/GemTutorial.h"
#include "metagame/revive/SaveMeScreen.h"
#include "store/StoreManager.h"
#include "support/GameTest.h"
#include "ui/framework/UIScreen.h"
#include "ui/screens/toasts/ToastManager.h"

namespace grumm {
namespace {

class Revive : public GameTest {
protected:
    void SetUp() override
    {
        StartRun();
        offer = SaveMeScreen::Instance();
    }

    // Nobody steers, so he soon runs into something.
    void Crash()
    {
        ASSERT_TRUE(RunUntil([&] { return offer->IsScreenActive(); }, 120));
        RunFrames(2);
    }

    void CrashWith(int gems, int coins = 0)
    {
        Crash();
        Profile().SetSettingCloud("Currency_Gems", gems);
        Profile().SetSettingCloud("Currency_Coins", coins);
    }

    static int Gems() { return Profile().GetInt("Currency_Gems"); }
    static int Coins() { return Profile().GetInt("Currency_Coins"); }
    static Ref<SaveMeGemsPopup> Popup() { return UIScreen::TopScreen().As<SaveMeGemsPopup>(); }
    static SceneObject& InPopup(std::string_view name)
    {
        return Popup()->GetTransform().FindDescendant(name)->GetObject();
    }

    Ref<SaveMeScreen> offer;
};

TEST_F(Revive, ThePriceDoublesAndADoubleTapPaysOnce)
{
    Profile().SetSettingCloud("Currency_Gems", 20);
    for (const int left : {19, 17, 13}) {
        Crash();
        offer->SaveMeWithGems();
        offer->SaveMeWithGems();
        EXPECT_EQ(Gems(), left);
        EXPECT_TRUE(RunUntil([] { return GrummController::Instance()->GameRunning(); }));
    }
}

TEST_F(Revive, TheFirstOfferWaitsForTheGiftOfGemsAndThenCountsDownAfresh)
{
    Crash();
    RunSeconds(10);
    ASSERT_EQ(UIScreen::TopScreen(), GemTutorial::Instance());
    GemTutorial::Instance()->HideMenu();
    GemTutorial::Instance()->HideMenu();
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(Time::Scale(), 1);

    RunSeconds(3.8f);
    EXPECT_TRUE(offer->IsScreenActive());
    RunSeconds(0.4f);
    EXPECT_FALSE(offer->IsScreenActive() || Game().IsInRun());
}

TEST_F(Revive, APackMustExceedTheShortfallAndBuyingItRevives)
{
    CrashWith(1, 5000);
    offer->SaveMeCost = 4;
    offer->SaveMeWithGems();
    const Ref<SaveMeGemsPopup> popup = Popup();
    EXPECT_FALSE(InPopup("Earn").IsActiveInHierarchy());
    popup->Purchase();
    popup->Purchase();

    // Three gems short: the pack of three is passed over for that of ten.
    EXPECT_EQ(Gems(), 1 + 10 - 4);
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(offer->IsScreenActive());
    EXPECT_TRUE(RunUntil([] { return Time::Scale() == 1; }));
}

TEST_F(Revive, ThePopupHoldsTheCountdownAndAPackThatCannotBePaidIsNotOffered)
{
    CrashWith(0, 10);
    offer->SaveMeWithGems();
    RunFrames();
    offer->SaveMeWithGems();
    // Gems are bought with coins, and ten buy no pack: the pop-up says how to earn gems in its place.
    EXPECT_TRUE(InPopup("Shortfall").IsActiveInHierarchy() && InPopup("Earn").IsActiveInHierarchy());
    EXPECT_FALSE(InPopup("Buy").IsActiveInHierarchy() || InPopup("Pack").GetTransform().ChildCount() > 0);
    Popup()->Purchase();
    RunSeconds(10);
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Coins(), 10);

    Popup()->BackButton();
    EXPECT_EQ(Time::Scale(), 1);
    RunSeconds(4.1f);
    EXPECT_FALSE(Game().IsInRun());
}

TEST_F(Revive, WithoutAnyPackThePopupOffersNothingAndStillCloses)
{
    CrashWith(0);
    StoreManager::Instance()->GetStoreFront("Currency")->Items.clear();
    offer->SaveMeWithGems();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Couldn't find any GemRewardPackages")));
    EXPECT_FALSE(InPopup("Buy").IsActiveInHierarchy() || InPopup("Pack").GetTransform().ChildCount() > 0);
    Popup()->HideMenu();
    EXPECT_EQ(UIScreen::TopScreen(), offer);
}

struct GemsCase {
    std::optional<int> gems;
    int coins;
    int price;
    bool offered;
};

void PrintTo(const GemsCase& test, std::ostream* out)
{
    *out << "gems " << (test.gems ? std::to_string(*test.gems) : "never held") << ", coins " << test.coins << ", price "
         << test.price;
}

class ReviveWithGems : public Revive, public testing::WithParamInterface<GemsCase> {};

// Gems are offered where they can pay: those held, the gem tutorial's gift to come (a profile that never held gems), or
// coins enough for the pack of three, at 1500. Offline there is no video either, so without gems there is no offer.
TEST_P(ReviveWithGems, AreOfferedOnlyWhereTheyCanPay)
{
    const GemsCase& test = GetParam();
    if (test.gems)
        Profile().SetSettingCloud("Currency_Gems", *test.gems);
    Profile().SetSettingCloud("Currency_Coins", test.coins);
    offer->SaveMeCost = test.price;
    Crash();
    const Ref<SceneObject> gems = World::Find("Payments/ReviveWithGems");
    EXPECT_EQ(gems && gems->IsActiveInHierarchy(), test.offered);
    EXPECT_EQ(offer->IsScreenActive(), test.offered);
    EXPECT_EQ(Game().IsInRun(), test.offered);
}

INSTANTIATE_TEST_SUITE_P(Revive, ReviveWithGems,
                         testing::Values(GemsCase{std::nullopt, 0, 1, true}, GemsCase{1, 0, 1, true},
                                         GemsCase{0, 1500, 1, true}, GemsCase{0, 1499, 1, false},
                                         GemsCase{1, 0, 2, false}));

TEST_F(Revive, AFailedVideoBringsTheOfferBackWithAFullCountdown)
{
    // A gem to pay with, so that there is an offer to come back to.
    CrashWith(1);
    RunSeconds(3);
    offer->SaveMeWithVideo();
    RunSeconds(3);
    ASSERT_TRUE(offer->IsScreenActive());
    // The allowance is used up, so this press does not wind the countdown up again.
    offer->SaveMeWithVideo();
    RunSeconds(1.2f);
    EXPECT_FALSE(offer->IsScreenActive());
}

// A toast waits while the offer counts down, so that it never hides the bar or the price, and shows once he runs again.
TEST_F(Revive, AToastWaitsUntilTheOfferHasGone)
{
    Profile().SetSettingCloud("Currency_Gems", 20);
    Crash();
    const auto toastShown = [] { return UIScreen::GetPanel("ToastMessage")->GetObject().IsActiveInHierarchy(); };
    ToastManager::Instance()->QueueToast(ToastMessageData::CreateMessage("Jump", "Icon_Graphic_Jump", {}, nullptr, {}));
    RunSeconds(2);
    EXPECT_FALSE(toastShown());
    ASSERT_TRUE(offer->IsScreenActive());
    offer->SaveMeWithGems();
    EXPECT_TRUE(RunUntil([] { return GrummController::Instance()->GameRunning(); }));
    EXPECT_TRUE(RunUntil(toastShown, 5));
}

}  // namespace
}  // namespace grumm
