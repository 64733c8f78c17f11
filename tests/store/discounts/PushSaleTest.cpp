/*
 * Hands flash sales to the bulletin manager as if they had been received, and follows them from
 * adoption to dismissal or expiry. Sale builds a bulletin, Deliver passes it on and gives the game
 * a second to react, and RestartAndClose shows which pop-ups come back after a restart. Two
 * profile keys carry the state over that restart: the saved sale, and the identifier of the last
 * one seen. How a pop-up is closed matters, since only some ways record the sale as seen.
 */
#include "TessNet/config/TessNetTime.h"
#include "profile/settings/SettingKeys.h"
#include "services/bulletins/BulletinManager.h"
#include "store/StoreItemExtensions.h"
#include "store/discounts/PushSales.h"
#include "support/GameTest.h"
#include "ui/framework/UIBase.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/Message.h"

namespace grumm {
namespace {

std::shared_ptr<PushSalesBulletin> Sale(std::string identifier, double hoursLeft, bool complete = true)
{
    auto sale = std::make_shared<PushSalesBulletin>();
    sale->Identifier = std::move(identifier);
    // The end is in milliseconds: half an hour gives 1,800,000 from now, and a negative number
    // gives a sale that is already over.
    sale->EndTimestamp = PushSaleMgr::Now() + int64_t(hoursLeft * 3'600'000);
    // An incomplete sale has an identifier and an end, but no old price and no item.
    if (!complete)
        return sale;
    auto was = std::make_shared<StoreItems::GemPackage>();
    was->Gems = 20;
    sale->OldCosts.push_back(was);
    auto item = std::make_shared<StoreItem>();
    item->ItemId = 12001;
    item->Name = "StarterPack";
    auto price = std::make_shared<StoreItems::GemPackage>();
    price->Gems = 6;
    item->Costs.push_back(price);
    auto coins = std::make_shared<StoreItems::CoinRewardPackage>();
    coins->Coins = 2500;
    item->Rewards.push_back(coins);
    sale->RewardItem = item;
    return sale;
}

class PushSales : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Launch();
        Profile().SetSettingCloud("TutorialComplete", true);
        Boot();
        RunSeconds(2);
        // The pop-ups of the start must be gone, or PopupShows could not tell whether a delivered
        // sale came to the top.
        CloseAll();
    }

    void Deliver(const std::shared_ptr<PushSalesBulletin>& sale)
    {
        BulletinManager::Instance()->HandleBulletins(
            std::vector<TessNetClient::Shared<BulletinManager::Bulletin>>{sale});
        RunSeconds(1);
    }

    // False also when the sale is open beneath another screen, such as the question asked before
    // closing.
    static bool PopupShows() { return UIScreen::TopScreen() == PushSalePopup::Instance(); }

    // Closes the pop-ups over the main menu, and gives the names of their screens.
    std::vector<std::string> CloseAll()
    {
        std::vector<std::string> closed;
        for (int i = 0; i < 4 && UIScreen::TopScreen() != MainMenuScreen::Instance(); ++i) {
            // The name is taken before the screen is hidden, because afterwards another one is on
            // top.
            closed.push_back(UIScreen::TopScreen()->GetObject().Name());
            UIScreen::TopScreen()->HideMenu();
            RunSeconds(1);
        }
        return closed;
    }

    std::vector<std::string> RestartAndClose()
    {
        Reboot();
        RunSeconds(2);
        return CloseAll();
    }
};

TEST_F(PushSales, ASaleIsAdoptedOnceShownAndSurvivesARestartUntilDismissedThenOrAfter)
{
    Deliver(Sale("flash", 2));
    ASSERT_TRUE(PopupShows());
    EXPECT_EQ(PushSalePopup::Instance()->OldCostFound(), "20") << "a gem price counts as an old price";
    // Closing this way does not record the sale as seen, so it can return after the restart below.
    PushSalePopup::Instance()->CloseMenu();
    // This is a new object with the same identifier, so a repeat is known by its identifier.
    Deliver(Sale("flash", 2));
    EXPECT_FALSE(PopupShows()) << "the same sale is adopted once";

    // RestartAndClose closes with HideMenu, and that is the dismissal which records the sale.
    // "FlashSale" is the name of the pop-up's object, not the sale's identifier.
    EXPECT_THAT(RestartAndClose(), testing::Contains("FlashSale"))
        << "a saved, unseen sale is queued again after a restart";
    EXPECT_FALSE(PushSaleMgr::Instance()->ActiveSale()) << "a restored sale is not adopted";
    EXPECT_EQ(Profile().Get(keys::kPushSaleLastSeen), "flash") << "but dismissing it records it seen";
    EXPECT_THAT(RestartAndClose(), testing::Not(testing::Contains("FlashSale"))) << "and it stays away";

    // A different identifier, so the record of "flash" does not keep this sale away.
    Deliver(Sale("later", 2));
    ASSERT_TRUE(PopupShows());
    // Asking to close asks first; "no" keeps it open and unseen.
    PushSalePopup::Instance()->TryHideMenu();
    RunFrames(2);
    ASSERT_EQ(UIScreen::TopScreen(), Message::Instance());
    Message::Instance()->HideMenu();
    RunFrames(2);
    EXPECT_TRUE(PushSalePopup::Instance()->IsScreenActive());
    EXPECT_NE(Profile().Get(keys::kPushSaleLastSeen), "later");

    // Called directly, HideMenu asks nothing and records the sale at once.
    PushSalePopup::Instance()->HideMenu();
    EXPECT_EQ(Profile().Get(keys::kPushSaleLastSeen), "later");
    EXPECT_THAT(RestartAndClose(), testing::Not(testing::Contains("FlashSale"))) << "a dismissed sale stays away";
}

TEST_F(PushSales, ExpiredOrIncompleteSalesAreNeitherAdoptedNorSaved)
{
    // The first sale has its item but ended an hour ago; the second has two hours left but no
    // item. Each fails for one reason alone.
    Deliver(Sale("late", -1));
    Deliver(Sale("bare", 2, false));
    EXPECT_FALSE(PushSaleMgr::Instance()->ActiveSale());
    EXPECT_FALSE(PopupShows());
    EXPECT_EQ(Profile().Get(keys::kPushSale), "");

    // A saved sale that can't be read must not stop the game from starting, nor bring up the
    // pop-up.
    Profile().Set(keys::kPushSale, std::string("{not json"));
    EXPECT_THAT(RestartAndClose(), testing::Not(testing::Contains("FlashSale")));
}

TEST_F(PushSales, TheSaleClosesItselfAtItsEnd)
{
    Deliver(Sale("short", 0.5));
    ASSERT_TRUE(PopupShows());
    // An hour passes against a sale of half an hour. The pop-up was seen open before, so it must
    // have closed by itself.
    host.clock.Advance(3600);
    RunFrames(3);
    EXPECT_FALSE(PushSalePopup::Instance()->IsScreenActive());
}

}  // namespace
}  // namespace grumm
