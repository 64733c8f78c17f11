/*
 * Buys items from the shipped catalogue and gives out their rewards, then checks the balances, the
 * recorded purchases and the logged errors. The fixture boots the game and holds the live user and
 * store, so a test that edits an item edits the one the store itself sells. Purchase takes the
 * price and gives the rewards, while ProcessItemRewards gives rewards without a price; the tests
 * call both, since the guards against repeats, circles and bad values must hold on either path.
 */
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "store/StoreManager.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

using namespace StoreItemExtensions;

// The store with the shipped catalogue.
class StoreTest : public GameTest, public Tracked {
protected:
    StoreTest()
    {
        Boot();
        user = User::Instance();
        store = StoreManager::Instance();
    }

    // Runs after the constructor has booted the game, so an error logged while the catalogue loads
    // fails the test before its body starts.
    void SetUp() override { EXPECT_THAT(TakeErrors(), testing::IsEmpty()); }

    // Adds a reward that merely names another item by its store front and name. Nothing is looked
    // up here, so the name may lead nowhere or back to the item itself.
    static void Refer(StoreItem& item, std::string front, std::string name)
    {
        const auto reference = std::make_shared<StoreItems::ItemReferenceReward>();
        reference->StoreRef = std::move(front);
        reference->ItemRef = std::move(name);
        item.Rewards.push_back(reference);
    }

    Ref<User> user;
    Ref<StoreManager> store;
};

TEST_F(StoreTest, APurchaseIsPaidOnceOrChangesNothing)
{
    StoreManager::CheckForDuplicatesIds(store->StoreFrontList(), false);
    const StoreItemPtr upgrade = StoreManager::FindItemUpgrade(store->GetStoreFront("Upgrades"), "Magnet", 2);
    const int price = GetPrice<StoreItems::CoinPackage>(*upgrade)->Coins;
    // Collects the callbacks in the order they run, so one comparison checks both their number and
    // their sequence.
    std::string story;
    store->OnStoreItemPurchased.Subscribe(this, [&](const StoreItemPtr&) { story += "event"; });
    const auto buy = [&](const StoreItemPtr& item) {
        store->Purchase(item, {this, [&](const auto&) { story += "handler "; }});
    };

    // One coin short: neither purchase may touch the balance, call the handler or raise the event.
    user->SetSettingCloud("Currency_Coins", price - 1);
    buy(upgrade);
    buy(store->GetStoreItem("grummcharacter_knight_outfit"));
    EXPECT_EQ(user->GetInt("Currency_Coins"), price - 1);
    EXPECT_EQ(story, "");

    // Now the balance equals the price, which is enough and leaves exactly 0.
    user->IncrementSettingCloud("Currency_Coins");
    buy(upgrade);
    EXPECT_EQ(user->GetInt("Currency_Coins"), 0);
    EXPECT_EQ(user->GetInt("Upgrade_Magnet"), 2);
    EXPECT_EQ(story, "handler event");
}

TEST_F(StoreTest, AnOwnedOnceItemGivesItsRewardsTheFirstTimeOnly)
{
    const StoreItemPtr pack = store->GetStoreItem("StarterPack");
    pack->ItemId = 1000265;
    user->SetSettingCloud("Currency_Gems", 100);
    store->Purchase(pack);
    const int coins = user->GetInt("Currency_Coins");
    EXPECT_GT(coins, 0);
    EXPECT_TRUE(user->CheckPurchase("StarterPack"));

    // The purchase is already recorded, so giving the rewards directly, without paying, adds no
    // coins either.
    store->ProcessItemRewards(pack);
    EXPECT_EQ(user->GetInt("Currency_Coins"), coins);
}

TEST_F(StoreTest, ReferencesAreFollowedButNotInCircles)
{
    const StoreItemPtr bundle = store->GetStoreItem("ChangeThemePromo");
    const StoreItemPtr outfit = store->GetStoreItem("grummlinacharacter_grummlina_outfit");
    // Naming the same item twice is a repetition, not a circle. The circle is closed further down,
    // where the outfit refers back to the bundle.
    Refer(*bundle, "DailyRewards", "DailyReward_1");
    Refer(*bundle, "DailyRewards", "DailyReward_1");
    Refer(*bundle, "Outfit", "Nothing");
    Refer(*bundle, "Outfit", outfit->Name);
    Refer(*outfit, "Themes", bundle->Name);

    store->ProcessItemRewards(bundle);
    // The first error is for the item called Nothing, the second for the outfit's way back to the
    // bundle. Neither stops the other rewards from being given.
    ExpectErrors({"Unable to locate item", "refers back to itself"});
    EXPECT_EQ(user->GetInt("Currency_Coins"), 500);
    EXPECT_TRUE(user->CheckPurchase(outfit->ItemId));
    // Giving an item's rewards records the outfit it refers to, but not the bundle itself.
    EXPECT_FALSE(user->CheckPurchase(bundle->ItemId));

    EXPECT_THAT(GetCharacters(*bundle), testing::ElementsAre(eAvatar::Grummlina));
    store->MarkAsPurchased(bundle);
    // One for GetCharacters and one for MarkAsPurchased, as both follow the references and meet
    // the circle.
    ExpectErrors({"refers back to itself", "refers back to itself"});
}

TEST_F(StoreTest, ABundleRecordsItsOutfitsAndOpensTheBoxItsTagNames)
{
    const StoreItemPtr bundle = store->GetStoreItem("ChangeThemePromo");
    const StoreItemPtr outfit = store->GetStoreItem("grummlinacharacter_grummlina_outfit");
    // The shipped rewards are dropped so that the queue below holds boxes from these tags alone.
    bundle->Rewards.clear();
    Refer(*bundle, "Outfit", outfit->Name);
    for (const char* tag : {"MysteryBox2", "MysteryBoxes", "MysteryBox7", "MysteryBox"}) {
        const auto mark = std::make_shared<StoreItems::ObjectTagRewardPackage>();
        mark->Tag = tag;
        bundle->Rewards.push_back(mark);
    }

    store->ProcessItemRewards(bundle);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_TRUE(user->CheckPurchase(outfit->ItemId));
    const Ref<MysteryBoxRewardsPage> page = MysteryBoxRewardsPage::Instance();
    // Four tags give two boxes, and the others pass without an error. The size is asserted first
    // because the next line dereferences the current prize.
    ASSERT_EQ(page->MysteryBoxQueueSize(), 2);
    EXPECT_EQ(page->CurrentPrize()->boxData.type, EMysteryBoxType::Tier2);
}

TEST_F(StoreTest, AnItemChangedOutOfItsRangesIsNeitherSoldNorGiven)
{
    // Each change puts one value outside its range, and the problem is the text both refusals must
    // log.
    struct Case {
        const char* name;
        void (*change)(StoreItem& item);
        const char* problem;
    };
    const Case cases[] = {
        {"a negative price", [](StoreItem& item) { GetPrice<StoreItems::CoinPackage>(item)->Coins = -600; },
         "Coins is -600, but must lie in 0 to 10000000"},
        {"a reward that takes away",
         [](StoreItem& item) {
             auto gems = std::make_shared<StoreItems::GemRewardPackage>();
             gems->Gems = -50;
             item.Rewards.push_back(gems);
         },
         "Gems is -50, but must lie in 1 to 100000"},
        {"a level past the last",
         [](StoreItem& item) { dynamic_cast<StoreItems::GenericUpgrade&>(*item.Rewards.front()).Level = 1 << 30; },
         "Level is 1073741824, but must lie in 1 to 100"},
        {"a discount of more than the price", [](StoreItem& item) { item.DiscountValue = 3; },
         "DiscountValue is 3, but must lie in 0 to 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StoreItemPtr upgrade = StoreManager::FindItemUpgrade(store->GetStoreFront("Upgrades"), "Magnet", 2);
        // Copying the item copies its pointers, so the price and the reward would still be shared
        // with the changed item. Both are cloned under their own types, and the assignment at the
        // end of the round then restores the item for the next case.
        StoreItem original = *upgrade;
        original.Costs = {std::make_shared<StoreItems::CoinPackage>(*GetPrice<StoreItems::CoinPackage>(*upgrade))};
        original.Rewards = {std::make_shared<StoreItems::MagnetUpgrade>(
            dynamic_cast<StoreItems::MagnetUpgrade&>(*upgrade->Rewards.front()))};
        c.change(*upgrade);
        // Enough coins for the upgrade and a level below it, so that the bad value is what stands
        // in the way.
        user->SetSettingCloud("Currency_Coins", 5000);
        user->SetSettingCloud("Currency_Gems", 100);
        user->SetSettingCloud("Upgrade_Magnet", 1);

        store->Purchase(upgrade, {this, [](const auto&) { ADD_FAILURE() << "sold"; }});
        store->ProcessItemRewards(upgrade);
        EXPECT_EQ(user->GetInt("Currency_Coins"), 5000);
        EXPECT_EQ(user->GetInt("Currency_Gems"), 100);
        EXPECT_EQ(user->GetInt("Upgrade_Magnet"), 1);
        const std::vector<std::string> errors = TakeErrors();
        // One error from Purchase and one from ProcessItemRewards: each checks the item for
        // itself.
        EXPECT_EQ(errors.size(), 2u);
        EXPECT_THAT(errors, testing::Each(testing::HasSubstr(c.problem)));
        *upgrade = original;
    }
}

TEST_F(StoreTest, AnItemsMarksAreRead)
{
    StoreItem& item = *store->GetStoreItem("BoostStart_1");
    // The trailing _1 appears in neither the text key nor the sprite name.
    EXPECT_EQ(GetStoreNameId(item), "Store_BoostStart");
    EXPECT_EQ(GetSpriteName(item), "Icon_Graphic_BoostStart");
    // Tags are split at the commas and lose the spaces around them.
    item.MetaTag = " ShopTab_Coins , ShopTab_Gems ";
    EXPECT_THAT(GetMetaTags(item), testing::ElementsAre("ShopTab_Coins", "ShopTab_Gems"));
    EXPECT_FALSE(CheckCharacter(item, "Grumm"));

    SetHidden(item, true);
    SetHidden(item, true);
    // Hiding is idempotent: the second call does not add another mark to the rewards.
    EXPECT_EQ(item.Rewards.size(), 2u);
    SetHidden(item, false);
    EXPECT_FALSE(IsHidden(item));

    item.Name = "../Scenes/Main";
    // A name that climbs out of its folder gives an empty path instead of one leading elsewhere.
    EXPECT_EQ(GetThumbnailPath(item), "");
}

}  // namespace
}  // namespace grumm
