/*
 * Checks the shop's tabs and tiles, and the pop-up that offers a pack of coins when the player
 * lacks some. Open brings up a tab and lets it settle, Tile finds a tile by its object name, and
 * Item gives the store's own item. Tests change that item directly to set up a case, then open or
 * refill the view that shows it. OfferFor covers the pop-up: it sets both balances, asks for an
 * amount and returns the name of the pack on offer.
 */
#include "game/pickups/widgets/CurrencyContainer.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "services/localisation/LocalisationManager.h"
#include "store/shop/NeedMoreCurrencyPopup.h"
#include "store/shop/ShopMain.h"
#include "store/shop/StoreItemTile.h"
#include "store/shop/TileLayouts.h"
#include "store/shop/TileTexts.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

class Shop : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Boot();
    }

    // A tab must be opened before its tiles are looked up; the two frames give the shop time to
    // show them.
    void Open(ETabs tab)
    {
        ShopMain::Instance()->ShowMenuWithOptions(ShopMain::OpenOptions{.openTab = tab});
        RunFrames(2);
    }

    // Gives null for a missing tile, so a test can also use it to check that an item is not on a
    // tab.
    static Ref<StoreItemTile> Tile(std::string_view name)
    {
        const Ref<Transform> found = ShopMain::Instance()->GetTransform().FindDescendant(name);
        return found ? found->GetComponent<StoreItemTile>() : nullptr;
    }

    // A reference to the store's item, not a copy: what a test changes here is what the shop then
    // reads. The name must exist.
    static StoreItem& Item(std::string_view name) { return *StoreManager::Instance()->GetStoreItem(name); }

    // The pack offered to a player with no coins, who has the gems to pay for any.
    static std::string OfferFor(int coins, int gems = 100000)
    {
        // With no coins, the shortfall is the whole amount asked for. An empty result means that
        // the pop-up has no tile, so no pack is offered.
        Profile().SetSettingCloud("Currency_Coins", 0);
        Profile().SetSettingCloud("Currency_Gems", gems);
        NeedMoreCurrencyPopup::Instance()->DisplayPanel(ECurrencyType::Coins, coins);
        const Ref<StoreItemTile> tile = NeedMoreCurrencyPopup::Instance()->GetComponentInChildren<StoreItemTile>();
        return tile ? std::string(tile->Item()->Name) : std::string();
    }
};

TEST_F(Shop, AnUpgradeStopsAtItsHighestLevel)
{
    // One level below the highest, so a single purchase reaches it.
    Profile().SetSettingCloud("Upgrade_Magnet", 4);
    Profile().SetSettingCloud("Currency_Coins", 40000);
    Open(ETabs::Boosts);
    Tile("Magnet")->BuyButtonPressed();

    const Ref<ExpandableLayout> layout = Tile("Magnet")->GetComponentInChildren<ExpandableLayout>();
    // The last level costs 15,000. The 25,000 left would pay that again, so the buy button goes
    // because of the level and not for lack of coins.
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 25000);
    EXPECT_EQ(layout->GetUpgradeLevel(), 5);
    EXPECT_FALSE(layout->GetTransform().Find("Buy")->GetObject().IsActiveSelf());
}

TEST_F(Shop, OpeningATileClosesTheOneBefore)
{
    Open(ETabs::Boosts);
    Tile("Magnet")->Toggle();
    Tile("DoubleJump")->Toggle();
    EXPECT_FALSE(Tile("Magnet")->GetTransform().Find("Details")->GetObject().IsActiveSelf());
    EXPECT_TRUE(Tile("DoubleJump")->GetTransform().Find("Details")->GetObject().IsActiveSelf());
}

TEST_F(Shop, TheSalesTabHoldsWhatIsDiscountedAndGivesWayToGemsWhenEmpty)
{
    // With this item off, nothing is left for the sales tab, and the shop opens on gems although
    // sales were asked for.
    Item("StarterPack").ItemEnabled = false;
    Open(ETabs::Sales);
    EXPECT_EQ(ShopMain::Instance()->CurrentTab(), ETabs::CurrencyGems);

    Item("coinspack2").IsDiscounted = true;
    // The mark alone does not change the open tab; this call brings the sales tab up with the item
    // in it.
    ShopMain::Instance()->OpenSalesCallback();
    EXPECT_TRUE(Tile("Currency_3002"));
    EXPECT_FALSE(Tile("Currency_3001"));
}

TEST_F(Shop, TheOfferedPackIsTheSmallestVisibleOneAboveTheShortfall)
{
    // The smallest pack holds 1,000 coins. It does for a shortfall of 999 but not for one of
    // exactly 1,000, as a pack must hold more than is lacking.
    EXPECT_EQ(OfferFor(999), "coinspack1");
    EXPECT_EQ(OfferFor(1000), "coinspack2");
    // No pack holds that much, so the largest is offered instead.
    EXPECT_EQ(OfferFor(99999), "coinspack5");
    // A hidden pack is passed over and the next larger one takes its place.
    StoreItemExtensions::SetHidden(Item("coinspack2"), true);
    EXPECT_EQ(OfferFor(1000), "coinspack3");
    StoreManager::Instance()->GetStoreFront("Currency")->Items.clear();
    EXPECT_EQ(OfferFor(1000), "");
}

// A pack that the player cannot pay for either is not offered: the pop-up says how to earn what is lacking.
TEST_F(Shop, APackThatCannotBePaidIsNotOffered)
{
    const Transform& popup = NeedMoreCurrencyPopup::Instance()->GetTransform();
    // Asks again at each call, since OfferFor refills the same pop-up.
    const auto earns = [&] { return popup.FindDescendant("Earn")->GetObject().IsActiveSelf(); };
    // The smallest pack of coins costs 4 gems.
    EXPECT_EQ(OfferFor(999, 4), "coinspack1");
    EXPECT_FALSE(earns());
    // Four gems were just enough and three are one too few. No cheaper pack exists, so the text on
    // earning coins replaces the buy button.
    EXPECT_EQ(OfferFor(999, 3), "");
    EXPECT_TRUE(earns());
    EXPECT_FALSE(popup.FindDescendant("BuyNow")->GetObject().IsActiveSelf());
    EXPECT_EQ(popup.FindDescendant("Earn")->GetComponent<Label>()->Text(), Localise("Need_More_Earn_Coins"));
    // When no pack covers the shortfall, the largest is offered only if it can be paid.
    EXPECT_EQ(OfferFor(99999), "coinspack5");
    EXPECT_EQ(OfferFor(99999, 3), "");
}

// Over the shop, the pop-up's shade dims the shop's counters with the rest, as every pop-up does; it adds no bright
// counters of its own over the shop's list.
TEST_F(Shop, TheCountersLieUnderTheShadeOfThePopupForAShortfall)
{
    Open(ETabs::Boosts);
    // Opened over the shop, so the shop's counters are still active when their depths are
    // compared.
    OfferFor(999);
    RunFrames(2);
    const int shade = NeedMoreCurrencyPopup::Instance()->GetComponent<Panel>()->Depth();
    int shown = 0;
    for (const Ref<CurrencyContainerBase>& counter : World::FindComponents<CurrencyContainerBase>()) {
        // Inactive counters are not drawn, so their depth does not matter.
        if (!counter->GetObject().IsActiveInHierarchy())
            continue;
        ++shown;
        EXPECT_LT(counter->GetComponentInParents<Panel>()->Depth(), shade) << counter->GetObject().Path();
    }
    // Without this count the test would also pass if no counter were found at all.
    EXPECT_GE(shown, 2) << "the shop's coins and gems";
}

// With no pack to buy, the way to the shop stands alone in the middle; with one, beside the buy button again.
TEST_F(Shop, TheWayToTheShopIsCentredWhenItIsTheOnlyButton)
{
    // The same button is kept through both offers, so its position can be compared before and
    // after.
    const Transform& toShop = *NeedMoreCurrencyPopup::Instance()->GetTransform().FindDescendant("ToShop");
    OfferFor(999);
    const float beside = toShop.LocalPosition().x;
    EXPECT_LT(beside, 0);
    // An empty storefront leaves no pack to offer whatever the balance, which makes this the only
    // button.
    StoreManager::Instance()->GetStoreFront("Currency")->Items.clear();
    OfferFor(1000);
    EXPECT_EQ(toShop.LocalPosition().x, 0);
}

TEST_F(Shop, AnOrdinaryCurrencyPackHasANameAndAPrice)
{
    OfferFor(999);
    const Ref<StoreItemTile> tile = NeedMoreCurrencyPopup::Instance()->GetComponentInChildren<StoreItemTile>();
    ASSERT_TRUE(tile);
    const Transform& normal = *tile->GetTransform().Find("Normal");
    EXPECT_TRUE(normal.GetObject().IsActiveSelf());
    // A shortfall of 999 brings up the smallest pack, which costs 4 gems.
    EXPECT_EQ(normal.FindDescendant("Amount")->GetComponent<Label>()->Text(), "4");
}

TEST_F(Shop, ABoostsPriceHasItsThousandsGrouped)
{
    Open(ETabs::Boosts);
    EXPECT_EQ(Tile("Boosts_1004")->GetTransform().FindDescendant("Amount")->GetComponent<Label>()->Text(), "2,000");
}

// Boosts and upgrades are priced in coins or gems; any other price, or none, is not shown as coins.
TEST_F(Shop, ABoostPricedInNeitherCoinsNorGemsShowsNoPrice)
{
    Open(ETabs::Boosts);
    const Transform& price = *Tile("Boosts_1002")->GetTransform().Find("Expandable/Buy/Price");
    // The price must show at first, or the checks below would prove nothing.
    EXPECT_TRUE(price.GetObject().IsActiveSelf());
    StoreItem& boost = Item("BoostScore_1");
    // Two cases: the costs of an outfit that is paid in neither coins nor gems, and an empty list.
    // The size printed on failure tells them apart.
    for (const auto& costs : {Item("grummcharacter_knight_outfit").Costs, decltype(boost.Costs){}}) {
        boost.Costs = costs;
        // The tile is set up again after the costs change, so that it shows the new ones.
        Tile("Boosts_1002")->Init(Tile("Boosts_1002")->Item(), "Boosts");
        EXPECT_FALSE(price.GetObject().IsActiveSelf()) << costs.size();
    }
}

TEST_F(Shop, APackWithoutADescriptionListsItsRewards)
{
    StoreItem& pack = Item("coinspack1");
    // The pack has its coins first, then gains gems and a head start. The text keeps that order,
    // with a comma between the first two and "and" before the last.
    pack.Rewards.push_back(Item("gemspack1").Rewards.front());
    pack.Rewards.push_back(Item("BoostStart_1").Rewards.front());
    EXPECT_EQ(TileTexts::RegularDescription(pack), "1,000 Coins, 3 Gems and 1 Head Start");
    // Removes the gems, the second of the three rewards, before the bonus text is made.
    pack.Rewards.erase(pack.Rewards.begin() + 1);
    EXPECT_EQ(TileTexts::Bonus(pack), "999 + 1 free");
}

TEST_F(Shop, TheSignInTileOffersItsTwoButtonsAndTheVideoTileOne)
{
    Open(ETabs::Sales);
    const Ref<StoreItemTile> tile = Tile("BoostIAP_4001");
    ASSERT_TRUE(tile);
    // The tile began as an ordinary item; setting it up for signing in replaces its single buy
    // button with the pair.
    tile->InitAsFacebook();
    const Transform& normal = *tile->GetTransform().Find("Normal");
    EXPECT_TRUE(normal.Find("Two")->GetObject().IsActiveSelf());
    EXPECT_FALSE(normal.Find("Buy")->GetObject().IsActiveSelf());
    EXPECT_EQ(normal.Find("Two/Top/Label")->GetComponent<Label>()->Text(), "Prizes");
    EXPECT_EQ(normal.Find("Icon")->GetComponent<Sprite>()->SpriteName(), "Icon_Facebook");

    // The same tile is used again, so this also checks that nothing of the sign-in layout stays
    // behind.
    tile->InitAsSponsoredVideo();
    EXPECT_FALSE(normal.Find("Two")->GetObject().IsActiveSelf());
    EXPECT_TRUE(normal.Find("Buy")->GetObject().IsActiveSelf());
    EXPECT_EQ(normal.Find("Icon")->GetComponent<Sprite>()->SpriteName(), "ButtonIcon_Watch");
}

}  // namespace
}  // namespace grumm
