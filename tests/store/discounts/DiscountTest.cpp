/*
 * Feeds promotions and sales to the discount manager as configuration and checks the prices, the
 * hidden marks and the log as the clock moves through their windows. A promotion has a window and
 * weighted groups, each group names a sale, and the sale says which items get cheaper or are
 * swapped for a cheaper twin. Configure replaces the settings and Pass moves the clock; both run a
 * few frames, in which the manager starts or ends promotions. The discounts are written into the
 * catalogue's own items, so the helpers read prices from there, and each ended promotion must
 * leave them as it found them.
 */
#include "profile/settings/SettingKeys.h"
#include "services/config/GRR2GlobalConfig.h"
#include "store/StoreManager.h"
#include "store/discounts/DiscountManager.h"
#include "store/discounts/DiscountPopup.h"
#include "store/shop/StoreItemTile.h"
#include "support/GameTest.h"
#include "ui/framework/UIBase.h"

namespace grumm {
namespace {

// The expected sums rest on these catalogue prices: a quarter off 400 coins is 300, and half off 8
// gems is 4.
constexpr int kMagnet = 2001;       // 400 coins
constexpr int kBox = 1005;          // 8 gems
constexpr int kStarter = 4001;      // 15 gems
constexpr int kStarterSale = 4002;  // 9 gems, hidden
constexpr int kGemsPack = 3006;
constexpr int kGemsPackSale = 10001;  // hidden

// Milliseconds since 1970 in the player's local time, so many hours from now.
int64_t LocalIn(double hours)
{
    // Negative hours give a time in the past, which is how the tests make a window that is already
    // open.
    const DateTime local = DateTime::Now() + TimeSpan::FromHours(hours);
    return (local.Ticks() - DateTime::Epoch().Ticks()) / TimeSpan::kTicksPerMillisecond;
}

// Each group is called after its sale, so the sale Odd gives OddGroup, the name that turns up in
// the log. The three texts are deliberately of different kinds: null, empty and a key.
Json Promotion(std::string name, double fromHours, double toHours, std::vector<std::pair<std::string, int>> groups)
{
    Json tests = Json::Array();
    for (auto& [sale, weight] : groups)
        tests.Append(
            Json::Object({{"GroupName", sale + "Group"}, {"Weight", int64_t(weight)}, {"SaleIdentifier", sale}}));
    return Json::Object({{"Name", std::move(name)},
                         {"StartDateLocal", LocalIn(fromHours)},
                         {"EndDateLocal", LocalIn(toHours)},
                         {"MidwayNotificationDateLocal", int64_t(0)},
                         {"NotifTextStart", Json()},
                         {"NotifTextMidway", ""},
                         {"NotifTextEnd", "PushNotification_Sale3"},
                         {"ABTests", std::move(tests)}});
}

// The discount is the share taken off, not the share left to pay.
Json Soft(int item, double off)
{
    return Json::Object({{"TargetItem", int64_t(item)}, {"DiscountValue", off}});
}

// While the sale runs, the original item is hidden and the discounted one shown in its place. Item
// and revive sales use the same shape.
Json Pair(int original, int discounted)
{
    return Json::Object({{"OriginalItem", int64_t(original)}, {"DiscountedItem", int64_t(discounted)}});
}

// The type decides how the data is read, so the two must fit together unless a test wants a
// refusal.
Json Sale(std::string identifier, std::string type, Json data)
{
    return Json::Object(
        {{"SaleIdentifier", std::move(identifier)}, {"Type", std::move(type)}, {"Data", std::move(data)}});
}

// Spring and Deeper both lower the magnet, which lets two promotions compete for one item.
Json Sales()
{
    return Json::Array({
        Sale("Spring", "ItemSaleData",
             Json::Object({{"SoftDiscountItems", Json::Array({Soft(kMagnet, 0.25), Soft(kBox, 0.5)})},
                           {"HardDiscountItems", Json::Array({Pair(kStarter, kStarterSale)})}})),
        Sale("Deeper", "ItemSaleData", Json::Object({{"SoftDiscountItems", Json::Array({Soft(kMagnet, 0.5)})}})),
        Sale("Revive", "ReviveSaleData",
             Json::Object({{"ReviveDiscountItems", Json::Array({Pair(kGemsPack, kGemsPackSale)})}})),
    });
}

class Discounts : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Boot();
    }

    static DiscountManager& Manager() { return *DiscountManager::Instance(); }
    // A reference to the store's live item, not a copy. The two price helpers below dereference
    // the price they look for, so the item must be sold in that currency.
    static StoreItem& Item(int id) { return *StoreManager::Instance()->GetStoreItem(id); }
    static int Coins(int id) { return StoreItemExtensions::GetPrice<StoreItems::CoinPackage>(Item(id))->Coins; }
    static int Gems(int id) { return StoreItemExtensions::GetPrice<StoreItems::GemPackage>(Item(id))->Gems; }
    static bool Hidden(int id) { return StoreItemExtensions::IsHidden(Item(id)); }

    // Serves the promotions as the server's configuration would, and lets the main menu take them up.
    void Configure(Json promotions, Json sales = Sales())
    {
        // A copy of the present settings in which this one entry is replaced, so the rest of the
        // game keeps its configuration.
        Json config = *GRR2GlobalConfig::Instance()->Dictionary();
        config.Set("DiscountMgr",
                   Json::Object({{"SaleDataList", std::move(sales)}, {"Promotions", std::move(promotions)}}));
        GRR2GlobalConfig::Instance()->SetDictionary(std::move(config));
        // Raised after the new dictionary is in place, since listeners read the values from there.
        GRR2GlobalConfig::Instance()->OnValuesUpdated.Raise();
        RunFrames(3);
    }

    // A negative number turns the clock back. The frames are needed because the manager takes
    // notice of the time only while the game runs.
    void Pass(double hours)
    {
        host.clock.ShiftDate(TimeSpan::FromHours(hours));
        RunFrames(3);
    }

    // In any order.
    void ExpectLogged(std::initializer_list<std::string> texts)
    {
        std::vector<testing::Matcher<std::string>> matchers;
        for (const std::string& text : texts)
            matchers.push_back(testing::HasSubstr(text));
        // Errors and texts must pair off one to one, so an unexpected extra error fails just as a
        // missing one does.
        EXPECT_THAT(TakeErrors(), testing::UnorderedElementsAreArray(matchers));
    }

    void ExpectFullPrices()
    {
        EXPECT_EQ(Coins(kMagnet), 400);
        EXPECT_EQ(Gems(kBox), 8);
        EXPECT_FALSE(Item(kMagnet).IsDiscounted);
        EXPECT_FALSE(Item(kBox).IsDiscounted);
        // Hard discounts change no price: the full state is the original on show and its sale twin
        // hidden.
        EXPECT_FALSE(Hidden(kStarter));
        EXPECT_TRUE(Hidden(kStarterSale));
    }
};

TEST_F(Discounts, APromotionLowersItsPricesForItsWindowOnly)
{
    Configure(Json::Array({Promotion("Spring", 1, 3, {{"Spring", 1}})}));
    ExpectFullPrices();
    EXPECT_TRUE(Manager().ActivePromotions().empty());

    // The window runs from hour 1 to hour 3, so hour 1.5 is inside it, and the further two hours
    // below end at 3.5, outside.
    Pass(1.5);
    ASSERT_EQ(Manager().ActivePromotions().size(), 1u);
    EXPECT_EQ(Coins(kMagnet), 300);
    EXPECT_EQ(Gems(kBox), 4);
    EXPECT_FLOAT_EQ(Item(kMagnet).DiscountValue, 0.25f);
    EXPECT_TRUE(Hidden(kStarter));
    EXPECT_FALSE(Hidden(kStarterSale));
    EXPECT_TRUE(Manager().GetFirstActiveSale<ItemSale>());
    EXPECT_FALSE(Manager().GetFirstActiveSale<ReviveSale>());
    // The drawn group is saved in the profile under the promotion's name, so that later starts
    // take the same one.
    EXPECT_EQ(Profile().Get(keys::kDiscounts), R"({"SelectedABTests":[{"PromotionName":"Spring","TestIndex":0}]})");

    Pass(2);
    EXPECT_TRUE(Manager().ActivePromotions().empty());
    ExpectFullPrices();
}

TEST_F(Discounts, AWindowThatOpensDuringARunWaitsForTheMainMenu)
{
    // The window opens in 36 seconds, after the run has begun; six minutes later it is open, yet
    // the prices stay.
    Configure(Json::Array({Promotion("Spring", 0.01, 3, {{"Spring", 1}})}));
    StartRun();
    Pass(0.1);
    EXPECT_TRUE(Manager().ActivePromotions().empty());
    EXPECT_EQ(Coins(kMagnet), 400);
}

TEST_F(Discounts, OverlappingPromotionsEndWithEveryPriceAsBefore)
{
    Configure(Json::Array({Promotion("Spring", -1, 2, {{"Spring", 1}}), Promotion("Deeper", -1, 4, {{"Deeper", 1}}),
                           Promotion("Revive", -1, 4, {{"Revive", 1}})}));
    // Spring is listed first and takes the magnet; Deeper starts as well, but its discount on that
    // item is refused.
    ExpectLogged({"Did not expect TargetItem to already be discounted. Ignoring item Magnet"});
    ASSERT_EQ(Manager().ActivePromotions().size(), 3u);
    // Stacking would have given 150, and letting the later one win 200.
    EXPECT_EQ(Coins(kMagnet), 300) << "the second discount of an item is not stacked on the first";
    const std::vector<StoreItemPtr> offered = Manager().GetFirstActiveSale<ReviveSale>()->GetReviveGemItems();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered.front()->ItemId, kGemsPackSale);

    Pass(3);
    ASSERT_EQ(Manager().ActivePromotions().size(), 2u);
    // Spring has ended. Deeper still runs, but a discount once refused is not applied afterwards,
    // so the price is 400 and not 200.
    EXPECT_EQ(Coins(kMagnet), 400);
    EXPECT_FALSE(Item(kMagnet).IsDiscounted);

    Pass(2);
    EXPECT_TRUE(Manager().ActivePromotions().empty());
    ExpectFullPrices();

    // Read anew, the same promotions start again without a second lowering.
    Pass(-3);
    // The clock is back at two hours from the start of the test. A price left lowered by the first
    // round would show as less than 300 here.
    Configure(Json::Array({Promotion("Spring", -1, 2, {{"Spring", 1}}), Promotion("Deeper", -1, 4, {{"Deeper", 1}})}));
    ExpectLogged({"Did not expect TargetItem to already be discounted. Ignoring item Magnet"});
    EXPECT_EQ(Coins(kMagnet), 300);
    // An empty list takes away the running promotions, and that too must restore the prices at
    // once.
    Configure(Json::Array());
    ExpectFullPrices();
}

TEST_F(Discounts, MalformedEntriesAreLoggedAndLeftOut)
{
    Json sales = Sales();
    sales.Append(Sale("Odd", "CouponSaleData", Json::Object()));
    sales.Append(Json::Object({{"SaleIdentifier", "Typeless"}, {"Type", int64_t(3)}, {"Data", Json::Object()}}));
    // An item id with a fraction is refused rather than rounded. It costs the whole sale and logs
    // twice, once for the field and once for the sale.
    sales.Append(Sale("Fraction", "ItemSaleData",
                      Json::Object({{"SoftDiscountItems",
                                     Json::Array({Json::Object({{"TargetItem", 2001.5}, {"DiscountValue", 0.1}})})}})));
    // Were this repeat to win, the magnet would cost 40 coins.
    sales.Append(
        Sale("Spring", "ItemSaleData", Json::Object({{"SoftDiscountItems", Json::Array({Soft(kMagnet, 0.9)})}})));
    Json noEnd = Promotion("NoEnd", -1, 2, {{"Spring", 1}});
    noEnd.Erase("EndDateLocal");
    Json fractional = Promotion("Fractional", -1, 2, {{"Spring", 1}});
    // A whole number, but stored as a floating-point value, and the field accepts integers only.
    fractional.Set("StartDateLocal", 1.5e12);

    // Lost names a sale of unknown type, so it is left without a group, which accounts for three
    // of the messages. The plain text at the end is dropped without one.
    Configure(Json::Array({noEnd, fractional, Promotion("Lost", -1, 2, {{"Odd", 1}}),
                           Promotion("Spring", -1, 2, {{"Spring", 1}}), Promotion("Spring", -1, 2, {{"Deeper", 1}}),
                           Json("not a promotion")}),
              sales);
    ExpectLogged({"A promotion was left out: EndDateLocal is not there",
                  "A promotion was left out: StartDateLocal is not an integer",
                  "Unable to process data for SaleData:Odd type: CouponSaleData",
                  "A sale was left out: Type is not a text",
                  "Unreadable sale data of type ItemSaleData: TargetItem is not an integer",
                  "Unable to process data for SaleData:Fraction type: ItemSaleData",
                  "Could not find sale of name:Odd in ABTestData:OddGroup",
                  "No sales deserialized in promo: Lost promo won't ever initialise.",
                  "Expected sale data to have ABTests. But none found in: Lost",
                  "The promotion Spring is listed twice; the first is kept",
                  "The sale Spring is listed twice; the first is kept"});
    // Of the six entries two remain listed, and one of them is active.
    ASSERT_EQ(Manager().AllPromotions().size(), 2u);
    ASSERT_EQ(Manager().ActivePromotions().size(), 1u);
    // 300 shows that the first Spring won in both lists: the repeated promotion would have given
    // 200 through Deeper.
    EXPECT_EQ(Coins(kMagnet), 300);
}

TEST_F(Discounts, APromotionWithoutAPositiveWeightStaysOff)
{
    Configure(Json::Array({Promotion("Zero", -1, 2, {{"Spring", 0}, {"Deeper", -2}})}));
    Pass(0.1);
    // The message comes once, although the promotion's window stays open over all the frames run
    // here.
    ExpectLogged({"No group of the promotion Zero has a positive weight"});
    EXPECT_TRUE(Manager().ActivePromotions().empty());
    EXPECT_EQ(Manager().FindTestIndex("Zero"), -1);
    ExpectFullPrices();
}

TEST_F(Discounts, TheDrawFollowsTheWeightsAndIsRemembered)
{
    PromotionData data;
    data.Name = "Weights";
    data.StartDateLocal = data.EndDateLocal = PromotionView::kYear2000;
    // The weights add up to 4, so the groups should come up in a quarter, none and three quarters
    // of the draws.
    for (float weight : {1.0f, 0.0f, 3.0f})
        data.ABTests.push_back({"G", weight, "S", nullptr});
    const PromotionView view(data);
    std::array<int, 3> counts{};
    for (int i = 0; i < 4000; ++i)
        ++counts[size_t(view.SelectRandomTestIndex())];
    EXPECT_EQ(counts[1], 0);
    // The standard deviation of this share over 4000 draws is about 0.007, so the margin of 0.03
    // is more than four times that and a chance failure is rare.
    EXPECT_NEAR(counts[0] / 4000.0, 0.25, 0.03);

    // The memory holds five promotions; P5 pushes out P0, the first one added.
    for (int i = 0; i < 6; ++i)
        Manager().AddTestIndex(Format("P{0}", i), i);
    EXPECT_EQ(Manager().FindTestIndex("P0"), -1) << "the oldest of six is forgotten";
    EXPECT_EQ(Manager().FindTestIndex("P5"), 5);

    // Must be stored before the promotion is configured, because the group is settled when it
    // starts. Group 0 is Deeper, hence 200; a fresh draw would give Spring's 300 half of the time.
    Manager().AddTestIndex("Spring", 0);
    Configure(Json::Array({Promotion("Spring", -1, 2, {{"Deeper", 1}, {"Spring", 1}})}));
    EXPECT_EQ(Coins(kMagnet), 200) << "the remembered first group is taken again";
}

// Each list of a sale makes its views in order, under the item that keys them, and stops at one the store lacks.
TEST_F(Discounts, ASaleKeysEachViewByItsItemAndEndsAListAtAMissingOne)
{
    constexpr int kMissing = 9999;
    StoreItemDictionary items;
    for (const int id : {kMagnet, kBox, kStarter, kStarterSale, kGemsPack, kGemsPackSale})
        items[id] = StoreManager::Instance()->GetStoreItem(id);
    const auto soft = [](int target) {
        SoftDiscountData discount;
        discount.TargetItem = target;
        discount.DiscountValue = 0.5f;
        return discount;
    };
    // A template, because hard and revive discounts are separate types with the same two fields.
    const auto pair = []<class Data>(Data discount, int original, int discounted) {
        discount.OriginalItem = original;
        discount.DiscountedItem = discounted;
        return discount;
    };
    ItemSaleData data;
    // The missing item stands in the middle, so the magnet gets a view while the box after it does
    // not.
    data.SoftDiscountItems = {soft(kMagnet), soft(kMissing), soft(kBox)};
    data.HardDiscountItems = {pair(HardDiscountData(), kStarter, kStarterSale),
                              pair(HardDiscountData(), kGemsPack, kGemsPackSale)};
    const ItemSale sale(nullptr, items, data);
    EXPECT_EQ(sale.SoftDiscountViews.size(), 1u);
    EXPECT_TRUE(sale.SoftDiscountViews.contains(kMagnet));
    // A list that broke off does not affect the other: the hard discounts are complete, and
    // together that makes 1 + 2 views.
    EXPECT_EQ(sale.HardDiscountViews.size(), 2u);
    EXPECT_TRUE(sale.HardDiscountViews.contains(kStarter) && sale.HardDiscountViews.contains(kGemsPack));
    EXPECT_EQ(sale.AllDiscountViews->size(), 3u);
    ExpectLogged({"sale can't be created. Expected this to have been tested for earlier..Discounted item:9999"});

    ReviveSaleData revive;
    // With the missing original in first place the list ends at once, and the valid pair behind it
    // is not reached.
    revive.ReviveDiscountItems = {pair(ReviveDiscountData(), kMissing, kGemsPackSale),
                                  pair(ReviveDiscountData(), kGemsPack, kGemsPackSale)};
    const ReviveSale none(nullptr, items, revive);
    EXPECT_TRUE(none.ReviveDiscountViews.empty());
    ExpectLogged({"tested for earlier.. Original item:9999 Discounted item:10001"});
}

TEST_F(Discounts, ARepeatedItemIdKeepsTheFirstAndAnUnknownDiscountedPurchaseIsOnlyLogged)
{
    Configure(Json::Array({Promotion("Spring", -1, 2, {{"Spring", 1}})}));
    // A copy with the same id 2001 but its own name, by which the log can tell the two apart.
    auto impostor = std::make_shared<StoreItem>(Item(kMagnet));
    impostor->Name = "Impostor";
    auto front = std::make_shared<StoreFront>();
    front->Name = "Extra";
    front->Items.push_back(impostor);
    // The list is copied, so the extra front reaches the manager without being added to the store.
    // It comes last, which makes the impostor the repeat.
    std::vector<StoreFrontPtr> fronts = StoreManager::Instance()->StoreFrontList();
    fronts.push_back(front);
    Manager().InitialiseSalesDataWithStoreFronts(fronts);
    ExpectLogged({"The item id 2001 is listed twice in the store; Impostor is left out"});
    ASSERT_EQ(Manager().ActivePromotions().size(), 1u);
    // The promotion was already running when the fronts were read again; a second lowering would
    // have given 225.
    EXPECT_EQ(Coins(kMagnet), 300) << "the catalogue's own item is discounted, not the repeat";

    // Marked as discounted under an id that no sale knows, and passed straight to the purchase
    // handler.
    impostor->IsDiscounted = true;
    impostor->ItemId = 9999;
    Manager().OnStoreItemPurchased(impostor);
    EXPECT_TRUE(Logged(
        "[DiscountMgr] Discounted item purchased, but not found in an active sale of Discount manager. Item:Impostor"));
}

TEST_F(Discounts, TheSalePopupsTileChargesOncePerPressAndThenCloses)
{
    // A single hard discount, so there is one offer the pop-up can choose.
    Json sales = Json::Array({Sale(
        "Swap", "ItemSaleData", Json::Object({{"HardDiscountItems", Json::Array({Pair(kStarter, kStarterSale)})}}))});
    Configure(Json::Array({Promotion("Swap", -1, 2, {{"Swap", 1}})}), sales);
    Profile().SetSettingCloud("Currency_Gems", 20);
    // Looked up by name from the parent of the interface's root, as the pop-up is not reached
    // through an instance of its own.
    const Ref<DiscountPopup> popup =
        UIBase::Instance()->GetTransform().Parent()->FindDescendant("HardDiscountPopup")->GetComponent<DiscountPopup>();
    popup->ShowMenu();
    RunFrames(2);
    ASSERT_TRUE(popup->Shown());
    EXPECT_EQ(popup->Shown()->SelectedDiscountView->DiscountItem()->ItemId, kStarterSale);
    const Ref<StoreItemTile> tile = popup->GetComponentInChildren<StoreItemTile>();
    ASSERT_TRUE(tile);
    tile->BuyButtonPressed();
    RunFrames(2);
    // 20 gems less one payment of 9; a second charge would have left 2.
    EXPECT_EQ(Profile().GetInt("Currency_Gems"), 11) << "the tile's purchase is not made again by the pop-up";
    EXPECT_TRUE(Profile().CheckPurchase(kStarterSale));
    EXPECT_FALSE(popup->IsScreenActive());
    // The promotion's name is kept in the profile, and that is what stops the pop-up from offering
    // itself again below.
    EXPECT_EQ(Profile().GetString("HardDiscountPopup.LastShown"), "Swap");
    EXPECT_FALSE(popup->ReadyToDisplayMessage()) << "shown once per promotion";
}

}  // namespace
}  // namespace grumm
