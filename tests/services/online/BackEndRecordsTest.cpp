/*
 * Serves a booted game store catalogues, sales and settings with values that are out of range or
 * unreadable, and checks that each bad record is left out with an error that names it while its
 * neighbours go on working. The store tests boot once to have a catalogue to alter, put the
 * altered one on the server under a higher revision, and reboot to load it. The configuration
 * tests place their files before the first boot. Most tests also count the errors or compare the
 * whole list, so a sound record that is refused by mistake fails them as well.
 */
#include "TessNet/caches/StoreDataCacheManager.h"
#include "services/bulletins/BulletinManager.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/online/OnlineTest.h"
#include "store/StoreItemExtensions.h"
#include "store/StoreManager.h"
#include "store/discounts/PushSales.h"

namespace grumm {
namespace {

using StoreItemExtensions::GetPrice;
using testing::HasSubstr;

// The back end sends records that would pay the player by their sign, wrap a balance round, or finish something
// before it is played, beside records that are sound.
class BackEndRecords : public OnlineTest {
protected:
    // The shipped catalogue, with some of its items spoilt, as the server's newer one.
    void ServeSpoiltCatalogue()
    {
        // This reads the catalogue that the game has cached, so the game must have booted before
        // the call.
        const auto catalogue = StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse();
        const auto item = [&](int id) {
            for (const StoreFrontPtr& front : catalogue->StoreFronts) {
                if (const StoreItemPtr found = StoreManager::GetStoreItem(id, front))
                    return found;
            }
            // A missing id ends the test with its number, where an empty pointer would crash at
            // the first change below.
            throw std::invalid_argument(fmt::format("The shipped catalogue has no item {}", id));
        };
        // The items found are those inside the catalogue and not copies, so the changes made
        // through them are part of what Serialise writes.
        GetPrice<StoreItems::CoinPackage>(*item(kNegativePrice))->Coins = -600;
        Reward<StoreItems::GenericRewardPackage>(*item(kNegativeReward)).Count = -3;
        Reward<StoreItems::CoinRewardPackage>(*item(kWrappingReward)).Coins = std::numeric_limits<int>::max();
        Reward<StoreItems::GenericUpgrade>(*item(kEndlessLevel)).Level = std::numeric_limits<int>::max();
        server.AddFile("store-fronts.json", catalogue->Serialise());
        server.AddFile("store-version.json", R"({"RevisionNumber": 100000})");
    }

    template <class Kind>
    static Kind& Reward(StoreItem& item)
    {
        // The cast is to a reference, so a reward of another class throws and is not altered as
        // the wrong type. The item must have at least one reward, since front on an empty list is
        // undefined.
        return dynamic_cast<Kind&>(*item.Rewards.front());
    }

    static constexpr int kNegativePrice = 1001;   // BoostStart_1
    static constexpr int kNegativeReward = 1002;  // BoostScore_1
    static constexpr int kWrappingReward = 3001;  // coinspack1
    static constexpr int kEndlessLevel = 2002;    // Magnet, level 2
};

std::string PushSale(std::string_view identifier, int price)
{
    // The braces of the JSON are doubled for fmt, and {0} and {1} take the identifier and the
    // price. The times are set wide apart so that the sale is running whenever the test is run,
    // which leaves the price as the one thing that can rule it out.
    return fmt::format(
        R"({{"$classname": "TessNetClient.GrummRumble2.GameBulletins.PushSalesBulletin", "Identifier": "{0}",
              "StartTimestamp": 0, "EndTimestamp": 4102444800000, "TimeWindow": 0,
              "OldCosts": [{{"$classname": "TessNetClient.GrummRumble2.StoreItems.CoinPackage", "Coins": 4500}}],
              "RewardItem": {{"$classname": "TessNetClient.Store.Core.StoreItem", "ItemId": 3007, "Name": "gemspack2",
                             "ItemEnabled": true, "Consumable": true,
                             "Costs": [{{"$classname": "TessNetClient.GrummRumble2.StoreItems.CoinPackage",
                                         "Coins": {1}}}],
                             "Rewards": [{{"$classname": "TessNetClient.GrummRumble2.StoreItems.GemRewardPackage",
                                           "Gems": 10}}]}}}})",
        identifier, price);
}

TEST_F(BackEndRecords, TheStoreLeavesOutEachItemThatWouldPayByItsSignOrWrapRound)
{
    Boot();
    Settle();
    ServeSpoiltCatalogue();
    // The running store has its catalogue already; the new files are read at the next start.
    Reboot();
    Settle();

    StoreManager& store = *StoreManager::Instance();
    for (const int id : {kNegativePrice, kNegativeReward, kWrappingReward, kEndlessLevel})
        EXPECT_EQ(store.GetStoreItem(id), nullptr) << id;
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::Contains(HasSubstr(
                            "Leaving out item 1001 BoostStart_1 of the front Boosts: Coins is -600, but must lie")));
    EXPECT_THAT(errors, testing::Contains(HasSubstr("item 1002 BoostScore_1 of the front Boosts: Count is -3")));
    EXPECT_THAT(errors,
                testing::Contains(HasSubstr("item 3001 coinspack1 of the front Currency: Coins is 2147483647")));
    EXPECT_THAT(errors, testing::Contains(HasSubstr("item 2002 Magnet of the front Upgrades: Level is 2147483647")));
    // With the four lines above, this shows that no other item was refused.
    EXPECT_EQ(errors.size(), 4u);

    // The rest of the server's catalogue is kept, and sells as it should.
    EXPECT_NE(store.GetStoreItem("MysteryBox0"), nullptr);
    EXPECT_NE(store.GetStoreItem("coinspack2"), nullptr);
    Profile().SetSettingCloud("Currency_Coins", 800);
    // Level 2 of the same upgrade was left out, but level 1 is a separate item and must still be
    // found and sold.
    const StoreItemPtr magnet = StoreManager::FindItemUpgrade(store.GetStoreFront("Upgrades"), "Magnet", 1);
    store.Purchase(magnet);
    // The expected balance uses the item's own price, so the test holds when the shipped price
    // changes.
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 800 - GetPrice<StoreItems::CoinPackage>(*magnet)->Coins);
    EXPECT_EQ(Profile().GetInt("Upgrade_Magnet"), 1);
}

TEST_F(BackEndRecords, APriceBeyond32BitsIsLeftOutAndNotReadAsWhatItWrapsTo)
{
    Boot();
    Settle();
    std::string catalogue = StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse()->Serialise();
    // 2^32 would wrap to a free item, 2^32 + 500 to one at the shipped price.
    for (const auto& [price, spoilt] : {std::pair{R"("Coins":600,)", R"("Coins":4294967296,)"},
                                        std::pair{R"("Coins":500,)", R"("Coins":4294967796,)"}}) {
        const size_t at = catalogue.find(price);
        ASSERT_NE(at, std::string::npos) << price;
        catalogue.replace(at, std::string_view(price).size(), spoilt);
    }
    server.AddFile("store-fronts.json", catalogue);
    server.AddFile("store-version.json", R"({"RevisionNumber": 100000})");
    Reboot();
    Settle();

    StoreManager& store = *StoreManager::Instance();
    EXPECT_EQ(store.GetStoreItem("BoostStart_1"), nullptr);
    EXPECT_EQ(store.GetStoreItem("MysteryBox0"), nullptr);
    EXPECT_NE(store.GetStoreItem("BoostScore_1"), nullptr);
    // Both prices are reported as 2147483647: the reader holds a number that is too large at the
    // limit of an int, and the range check then refuses that limit. The list must match in full
    // and in order.
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(HasSubstr("item 1001 BoostStart_1 of the front Boosts: Coins is 2147483647"),
                                     HasSubstr("item 1003 MysteryBox0 of the front Boosts: Coins is 2147483647")));
}

TEST_F(BackEndRecords, ASaleOrARewardOfTheConfigurationOutsideItsRangeIsLeftOut)
{
    // The forged sale stands first, so a game that gave up at the first bad record would miss the
    // sound one.
    server.AddFile("bulletins.json", fmt::format("[{}, {}]", PushSale("forged", -1), PushSale("sound", 3000)));
    server.AddFile("static/GenericConfiguration.json", R"({
        "$merge": true, "$timestamp": 4102444800000,
        "FacebookRewards": [{"rewardType": "kRewardCoins", "quantity": -2500},
                            {"rewardType": "kRewardGems", "quantity": 5},
                            {"rewardType": "kRewardGems", "quantity": 4294967301}],
        "ScoreProgressLevels": [{"targetPoints": 0, "mysteryBoxType": "Tier3"},
                                {"targetPoints": 2000, "mysteryBoxType": "Tier0"}],
        "MysteryBox_Tier0": [{"id": "MysteryBox_Coin", "quantityMin": -300, "quantityMax": -100, "probability": 80},
                             {"id": "MysteryBox_Gem", "quantityMin": 5, "quantityMax": 1, "probability": 10},
                             {"id": "MysteryBox_StartBoost", "quantityMin": 1, "quantityMax": 1, "probability": 9}]
    })");
    Boot();
    Settle();
    // The sales come with the bulletins, so they are asked for and given time to arrive before the
    // active one is read.
    BulletinManager::Instance()->RequestBulletins();
    Settle();

    const auto& sale = PushSaleMgr::Instance()->ActiveSale();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->Identifier, "sound");
    const GRR2GlobalConfig& config = *GRR2GlobalConfig::Instance();
    const std::vector<FacebookSigninRewards> signin = config.FacebookRewards();
    // The number of entries matters here: 4294967301 is 2^32 + 5 and would wrap to 5, the same
    // quantity as the sound entry, so the quantity alone could not tell the two apart.
    ASSERT_EQ(signin.size(), 1u);
    EXPECT_EQ(signin[0].quantity, 5);
    const auto levels = config.GetScoreProgressLevels().value();
    // The least target is 1, so the level at 0 goes and the one at 2000 becomes the first.
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].targetPoints, 2000);
    const std::vector<BoxData> boxes = config.GetMysteryBoxRewards();
    ASSERT_FALSE(boxes.empty());
    // The coin prize fails by its negative minimum. In the gem prize both numbers are fine alone,
    // but the largest, 1, lies below the smallest, 5, so the bounds are checked as a pair. One
    // prize of three is left.
    ASSERT_EQ(boxes[0].prizes.size(), 1u);
    EXPECT_EQ(boxes[0].prizes[0].localisedName, "MysteryBox_StartBoost");

    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::Contains(HasSubstr("Leaving out the sale forged: Coins is -1, but must lie in 0")));
    EXPECT_THAT(errors, testing::Contains(HasSubstr("an entry of FacebookRewards: quantity is -2500")));
    EXPECT_THAT(errors, testing::Contains(HasSubstr("an entry of FacebookRewards: quantity is 2147483647")));
    EXPECT_THAT(errors, testing::Contains(
                            HasSubstr("ScoreProgressLevels: ScoreProgressLevel.targetPoints is 0, but must lie in 1")));
    EXPECT_THAT(errors, testing::Contains(HasSubstr("an entry of MysteryBox_Tier0: quantityMin is -300")));
    EXPECT_THAT(errors,
                testing::Contains(HasSubstr("an entry of MysteryBox_Tier0: quantityMax is 1, but must lie in 5")));
}

TEST_F(BackEndRecords, ATuningValueOfTheConfigurationOutsideItsRangeIsLeftOut)
{
    server.AddFile("static/GenericConfiguration.json", R"({
        "$merge": true, "$timestamp": 4102444800000,
        "MaxFreeVideos": -3, "InterstitialCooldown": 4294967301, "MaxSaveMeVideos": 2,
        "DoubleVideosMinutes": "-30", "NewContentVersion": "lots", "FreeVideosMinutes": "60"
    })");
    Boot();
    Settle();

    const GRR2GlobalConfig& config = *GRR2GlobalConfig::Instance();
    // A value left out reads as the game's own default, which is 0 here and 300 for the cooldown
    // below, and not as the nearest permitted value.
    EXPECT_EQ(config.MaxFreeVideos(), 0);
    EXPECT_EQ(config.InterstitialCooldown(), 300);
    EXPECT_EQ(config.MaxSaveMeVideos(), 2);
    // A number in a text is read as the number, and held to the same range.
    EXPECT_EQ(config.FreeVideosMinutes(), 60);
    EXPECT_EQ(config.DoubleVideosMinutes(), 0);
    EXPECT_EQ(config.NewContentVersion(), 0);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, testing::Contains(HasSubstr("Leaving out a value: MaxFreeVideos is -3, but must lie in 0")));
    // This number is 2^32 + 5, which would wrap to a cooldown of 5. The error quotes it as it was
    // sent, while the catalogue's errors show the limit of an int.
    EXPECT_THAT(errors,
                testing::Contains(HasSubstr("Leaving out a value: InterstitialCooldown is 4294967301, but must lie")));
    EXPECT_THAT(errors, testing::Contains(HasSubstr("Leaving out a value: DoubleVideosMinutes is -30, but must lie")));
    // A text that holds no number is refused as unreadable and not for its range, so it has a
    // different message from "-30" above.
    EXPECT_THAT(errors, testing::Contains(HasSubstr(R"(Leaving out a value: NewContentVersion is "lots", which is)")));
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(BackEndRecords, ANegativeStoreRevisionIsLeftOutAndTheStoredCatalogueKept)
{
    Boot();
    Settle();
    server.AddFile("store-version.json", R"({"RevisionNumber": -5})");
    Reboot();
    Settle();

    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr(
                                  "Leaving out the server's store version: RevisionNumber is -5, but must lie in 0")));
    // The id is used here just as that of an ordinary item, since this test does not spoil the
    // catalogue. Finding it shows that the bad revision did not empty the store.
    EXPECT_NE(StoreManager::Instance()->GetStoreItem(kWrappingReward), nullptr);
}

TEST_F(BackEndRecords, AnItemThatCannotBeReadOrHasNoUsablePriceIsLeftOutWithALineThatNamesIt)
{
    Boot();
    Settle();
    std::string catalogue = StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse()->Serialise();
    const std::string price = "TessNetClient.GrummRumble2.StoreItems.";
    // Each slip replaces a piece of the shipped text and names the line it should cause. The first
    // two fail while the record is read: a number in quotes and a real number are refused where an
    // integer is due, though the configuration accepts numbers in texts. The last two are readable
    // but fail the check of the item: one class name lacks its last letter, and one price is cut
    // out altogether, which leaves an empty list of costs.
    const struct {
        std::string shipped, spoilt, message;
    } slips[] = {
        {R"("Gems":4,)", R"("Gems":"4",)",
         "Leaving out the record StoreItem 3001 coinspack1: Gems: Expected an integer in JSON, but found a string"},
        {R"("Coins":900,)", R"("Coins":-900.5,)",
         "Leaving out the record StoreItem 1002 BoostScore_1: Coins: Expected an integer in JSON, but found a real "
         "number"},
        {R"({"Coins":2000,"$classname":")" + price + R"(CoinPackage"})",
         R"({"Coins":2000,"$classname":")" + price + R"(CoinPackag"})",
         "Leaving out item 1004 MysteryBox1 of the front Boosts: Costs[0] names no class that the game knows"},
        {R"({"Gems":10,"$classname":")" + price + R"(GemPackage"})", "",
         "Leaving out item 3002 coinspack2 of the front Currency: it can be bought again and again, but has no price"},
    };
    for (const auto& slip : slips) {
        const size_t at = catalogue.find(slip.shipped);
        // The slips are cut into the same text one after another, so each must still find its
        // piece after the earlier ones. A changed catalogue stops the test here, before replace is
        // given a position that does not exist.
        ASSERT_NE(at, std::string::npos) << slip.shipped;
        catalogue.replace(at, slip.shipped.size(), slip.spoilt);
    }
    server.AddFile("store-fronts.json", catalogue);
    server.AddFile("store-version.json", R"({"RevisionNumber": 100000})");
    Reboot();
    Settle();

    StoreManager& store = *StoreManager::Instance();
    for (const char* name : {"coinspack1", "BoostScore_1", "MysteryBox1", "coinspack2"})
        EXPECT_EQ(store.GetStoreItem(name), nullptr) << name;
    const std::vector<std::string> errors = TakeErrors();
    for (const auto& slip : slips)
        EXPECT_THAT(errors, testing::Contains(HasSubstr(slip.message)));
    // One line for each slip and no more: a bad record must not take its front, or the whole
    // catalogue, with it.
    EXPECT_EQ(errors.size(), std::size(slips));
    // The rest of the server's catalogue is kept: its neighbours in each front still sell at their prices.
    Profile().SetSettingCloud("Currency_Gems", 50);
    store.Purchase(store.GetStoreItem("coinspack3"));
    // The pack costs 25 of the 50 gems, so the purchase went through at the shipped price although
    // the two packs before it are gone.
    EXPECT_EQ(Profile().GetInt("Currency_Gems"), 25);
    EXPECT_NE(store.GetStoreItem("MysteryBox0"), nullptr);
    EXPECT_NE(store.GetStoreItem("BoostStart_1"), nullptr);
}

}  // namespace
}  // namespace grumm
