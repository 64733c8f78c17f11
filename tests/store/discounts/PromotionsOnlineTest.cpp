/*
 * Follows two promotions from the server's configuration through their whole life, on a clock that
 * the test moves. LocalAt turns hours from the clock's first moment into the dates that
 * Configuration writes, and the server holds that text before the game launches. The test then
 * reads prices, hidden items and menu tiles while both promotions run, after the shorter has
 * ended, and after both have. The pop-ups are closed in between, because the main menu takes up
 * the end of a promotion only once they are gone.
 */
#include "host/headless/VirtualClock.h"
#include "metagame/daily/DailyRewardPopup.h"
#include "services/online/OnlineTest.h"
#include "store/StoreManager.h"
#include "store/discounts/DiscountManager.h"
#include "ui/framework/UIBase.h"
#include "ui/screens/MainMenuScreen.h"

namespace grumm {
namespace {

// Milliseconds since 1970 in local time, so many hours from the driver's first moment.
int64_t LocalAt(double hours, int offsetSeconds)
{
    // The offset is added because the configuration holds local dates. With 3600 seconds, hour 2
    // becomes the first moment plus three hours.
    const DateTime local =
        VirtualClock::DefaultDate() + TimeSpan::FromSeconds(offsetSeconds) + TimeSpan::FromHours(hours);
    return (local.Ticks() - DateTime::Epoch().Ticks()) / TimeSpan::kTicksPerMillisecond;
}

std::string Configuration(int offsetSeconds)
{
    // The name is used twice, for the promotion and for the sale it starts, so it must match a
    // SaleIdentifier in the list below. A single group leaves no chance in which sale a player
    // gets.
    const auto promotion = [&](std::string_view name, double from, double to) {
        return fmt::format(R"({{"Name": "{0}", "StartDateLocal": {1}, "EndDateLocal": {2},
            "MidwayNotificationDateLocal": 0, "NotifTextStart": null, "NotifTextMidway": null, "NotifTextEnd": null,
            "ABTests": [{{"GroupName": "A", "Weight": 1, "SaleIdentifier": "{0}"}}]}})",
                           name, LocalAt(from, offsetSeconds), LocalAt(to, offsetSeconds));
    };
    // Doubled braces come out as single ones. The two promotions are put in as arguments, so their
    // own braces are not read as places to fill.
    return fmt::format(R"({{"$merge": true, "DiscountMgr": {{
        "SaleDataList": [
            {{"SaleIdentifier": "Spring", "Type": "ItemSaleData", "Data": {{
                "SoftDiscountItems": [{{"TargetItem": 2001, "DiscountValue": 0.25}}],
                "HardDiscountItems": [{{"OriginalItem": 4001, "DiscountedItem": 4002}}]}}}},
            {{"SaleIdentifier": "Revive", "Type": "ReviveSaleData", "Data": {{
                "ReviveDiscountItems": [{{"OriginalItem": 3006, "DiscountedItem": 10001}}]}}}}],
        "Promotions": [{0}, {1}]}}}})",
                       promotion("Spring", -1, 2), promotion("Revive", -0.5, 1));
}

using Promotions = OnlineTest;

TEST_F(Promotions, TwoOverlappingPromotionsFromTheServerStartShowAndEndWithEveryPriceAsBefore)
{
    // Must equal the offset given to Configuration. Were the clock left at zero, the second
    // promotion would start half an hour after the first moment instead of half an hour before it.
    host.clock.SetUtcOffsetSeconds(3600);
    server.AddFile("static/GenericConfiguration.json", Configuration(3600));
    Launch();
    Profile().SetSettingCloud("TutorialComplete", true);
    Profile().SetSettingCloud("CraftingTutorialComplete", true);
    Boot();
    Settle();
    RunSeconds(3);

    StoreManager& store = *StoreManager::Instance();
    // Looks the item up again at each call, so the same question can be asked before and after a
    // sale. It suits only items that have a price in coins.
    const auto coins = [&](int id) {
        return StoreItemExtensions::GetPrice<StoreItems::CoinPackage>(*store.GetStoreItem(id))->Coins;
    };
    const auto hidden = [&](int id) { return StoreItemExtensions::IsHidden(*store.GetStoreItem(id)); };
    // A tile that does not exist counts as not shown, and so does one under an inactive parent.
    const auto shows = [](std::string_view name) {
        const Ref<Transform> found = UIBase::Instance()->GetTransform().Parent()->FindDescendant(name);
        return found && found->GetObject().IsActiveInHierarchy();
    };

    ASSERT_EQ(DiscountManager::Instance()->ActivePromotions().size(), 2u);
    // A quarter off the usual 400 gives 300.
    EXPECT_EQ(coins(2001), 300);
    EXPECT_TRUE(hidden(4001));
    EXPECT_FALSE(hidden(4002));
    EXPECT_TRUE(shows("HardDiscountTile"));
    EXPECT_TRUE(shows("ReviveDiscountTile"));
    // The visits' pop-ups, each closed in turn, until the sale's has shown; the main menu takes up the ends of windows
    // once they have gone.
    std::vector<std::string> opened;
    // The limits of three visits and four pop-ups a visit keep the loop from running forever if
    // the pop-up never comes.
    for (int visit = 0; visit < 3 && std::ranges::count(opened, "HardDiscountPopup") == 0; ++visit) {
        for (int i = 0; i < 4 && UIScreen::TopScreen() != MainMenuScreen::Instance(); ++i) {
            opened.push_back(UIScreen::TopScreen()->GetObject().Name());
            if (const Ref<DailyRewardPopup> daily = UIScreen::TopScreen().As<DailyRewardPopup>())
                daily->CollectRewardCallback();
            else
                UIScreen::TopScreen()->HideMenu();
            RunSeconds(1);
        }
        // Hiding and showing the main menu again makes the next visit, which may bring further
        // pop-ups.
        MainMenuScreen::Instance()->HideMenu();
        MainMenuScreen::Instance()->ShowMenu();
        RunSeconds(1);
    }
    EXPECT_THAT(opened, testing::Contains("HardDiscountPopup"));
    // The last visit may have opened more pop-ups, so they are closed before the clock moves.
    for (int i = 0; i < 4 && UIScreen::TopScreen() != MainMenuScreen::Instance(); ++i) {
        UIScreen::TopScreen()->HideMenu();
        RunSeconds(1);
    }
    EXPECT_EQ(UIScreen::TopScreen(), MainMenuScreen::Instance());

    // Now just past hour 1: the second promotion has ended, while the first runs until hour 2 and
    // keeps its price of 300.
    host.clock.Advance(3600);
    RunSeconds(1);
    ASSERT_EQ(DiscountManager::Instance()->ActivePromotions().size(), 1u);
    EXPECT_FALSE(shows("ReviveDiscountTile"));
    EXPECT_EQ(coins(2001), 300);

    // Just past hour 3 both are over, so the price, the hidden flags and the discount mark must
    // all return to their usual state.
    host.clock.Advance(2 * 3600);
    RunSeconds(1);
    EXPECT_TRUE(DiscountManager::Instance()->ActivePromotions().empty());
    EXPECT_EQ(coins(2001), 400);
    EXPECT_FALSE(hidden(4001));
    EXPECT_TRUE(hidden(4002));
    EXPECT_FALSE(store.GetStoreItem(2001)->IsDiscounted);
    EXPECT_FALSE(shows("HardDiscountTile"));
}

}  // namespace
}  // namespace grumm
