/*
 * Opens the daily reward popup on chosen dates with a chosen saved streak, and reads the calendar
 * back as one letter a tile. The saved day of the year and the saved tile index together decide
 * what a visit shows: the next tile, a fresh start, or no popup. Other tests press collect,
 * replace the configured rewards, or fill a tile directly to check its picture and texts.
 */
#include "TessNet/wire/GrummRumble2/StoreItems.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "metagame/daily/DailyRewardPopup.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreManager.h"
#include "support/GameTest.h"

namespace grumm {
namespace {

class DailyReward : public GameTest {
protected:
    void SetUp() override { Boot(); }

    static DailyRewardPopup& Popup() { return *DailyRewardPopup::Instance(); }

    void Open(int year, int month, int day, int savedDayOfYear, int savedDay)
    {
        // The clock and both saved values must be in place before ShowMenu, which works out the
        // streak from them. savedDay counts tiles from 0 and names the last one collected.
        host.clock.SetDate(DateTime(year, month, day, 12, 0, 0, DateTime::Kind::Utc));
        Profile().SetSettingCloud("DailyReward.DayOfYear", savedDayOfYear);
        Profile().SetSettingCloud("DailyReward.Day", savedDay);
        Popup().ShowMenu();
        RunFrames(3);
    }

    // A letter a tile: Collected, Active, Inactive, or "-" for one that shows nothing.
    static std::string Calendar()
    {
        const Transform& days = *UIScreen::GetPanel("DailyRewardPopup")->GetTransform().Find("Calendar/Days");
        std::string letters(5, '-');
        for (int day = 0; day < 5; ++day) {
            // The three state names differ in their first letter, so that letter is enough. A tile
            // with no state active keeps its dash.
            for (const char* state : {"Collected", "Active", "Inactive"}) {
                if (days.Child(day).Child(0).Find(state)->GetObject().IsActiveSelf())
                    letters[day] = state[0];
            }
        }
        return letters;
    }
};

TEST_F(DailyReward, TheStreakFollowsTheDaysAndCrossesTheTurnOfTheYear)
{
    const struct {
        int year, month, day, savedDayOfYear, savedDay;
        std::string_view calendar;
    } cases[] = {
        {2027, 4, 11, 100, 2, "CCCAI"}, {2027, 4, 13, 100, 2, "AIIII"}, {2027, 4, 11, 100, 4, "CCCCA"},
        {2028, 1, 1, 365, 0, "CAIII"},  {2029, 1, 1, 366, 1, "CCAII"},  {2029, 1, 1, 365, 1, "AIIII"},
        {2028, 1, 1, 0, 0, "AIIII"},
    };
    // 11 April 2027 is day 101, one after the saved 100, so index 2 leads to tile 3; on day 103
    // the streak starts over. After the last tile, the last stays active. On 1 January the saved
    // day must be the old year's last: 365 for 2027, but 366 for the leap year 2028, where 365
    // means a day was missed. A saved 0 is no earlier visit.
    for (const auto& visit : cases) {
        Open(visit.year, visit.month, visit.day, visit.savedDayOfYear, visit.savedDay);
        EXPECT_TRUE(Popup().IsScreenActive());
        EXPECT_EQ(Calendar(), visit.calendar) << visit.year << " " << visit.savedDayOfYear;
        Popup().HideMenu();
    }
    // 10 April is day 100, the saved day itself, so today's reward is taken and the popup stays
    // closed.
    Open(2027, 4, 10, 100, 2);
    EXPECT_FALSE(Popup().IsScreenActive());
}

TEST_F(DailyReward, ASecondPressPaysNothing)
{
    Open(2027, 4, 11, 100, 1);
    Popup().CollectRewardCallback();
    Popup().CollectRewardCallback();
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 750);
    EXPECT_FALSE(Popup().ReadyToDisplayMessage());
}

TEST_F(DailyReward, ADayWithoutAnItemStaysUnfilledAndUncollected)
{
    // The saved index 0 makes the second tile today's, and that is the unknown entry. It stays
    // blank, as do the two tiles beyond the three entries; the log holds three errors, as many as
    // there are blank tiles.
    GRR2GlobalConfig::Instance()->SetDictionary(
        Json::Parse(R"({"DailyRewards": ["DailyReward_1", "Unknown", "DailyReward_3"]})").value());
    Open(2027, 4, 11, 100, 0);
    EXPECT_EQ(Calendar(), "C-I--");
    EXPECT_EQ(TakeErrors().size(), 3u);
    Popup().CollectRewardCallback();
    // The saved day is still 100, so a press that had nothing to pay doesn't use up the visit.
    EXPECT_EQ(Profile().GetInt("DailyReward.DayOfYear"), 100);
}

TEST_F(DailyReward, ATileShowsTheHeapOfItsFirstReward)
{
    using namespace StoreItems;
    const auto coins = [](int count) {
        auto reward = std::make_shared<CoinRewardPackage>();
        reward->Coins = count;
        return std::shared_ptr<StoreRewardPackage>(reward);
    };
    const auto gems = [](int count) {
        auto reward = std::make_shared<GemRewardPackage>();
        reward->Gems = count;
        return std::shared_ptr<StoreRewardPackage>(reward);
    };
    const auto tag = [](std::string_view text) {
        auto reward = std::make_shared<ObjectTagRewardPackage>();
        reward->Tag = std::string(text);
        return std::shared_ptr<StoreRewardPackage>(reward);
    };
    const struct {
        std::shared_ptr<StoreRewardPackage> reward;
        std::string_view sprite, text;
    } cases[] = {
        {coins(75), "Icon_coinspack1", "Coins x75"},
        {coins(200), "Icon_coinspack2", "Coins x200"},
        {coins(5000), "Icon_coinspack5", "Coins x5,000"},
        {gems(2), "Icon_gemspack1", "Gems x2"},
        {gems(3), "Icon_gemspack2", "Gems x3"},
        {gems(50), "Icon_gemspack5", "Gems x50"},
        {tag("MysteryBox2"), "Icon_MysteryChest_Tier2", "Silver Chest"},
    };
    const Transform& face =
        *UIScreen::GetPanel("DailyRewardPopup")->GetTransform().Find("Calendar/Days/Day2/DailyRewardTile/Active");
    for (const auto& each : cases) {
        StoreItem item;
        // A second reward of one coin goes along in each item, and must leave no trace in the
        // picture or the amount.
        item.Rewards = {each.reward, coins(1)};
        // Tiles are indexed from 0 but labelled from 1, so index 1 is found under Day2 and its
        // text is for day 2.
        Popup().SetupTile(1, item, DailyRewardPopup::eRewardState::Active);
        EXPECT_EQ(face.Find("Sprite")->GetComponent<Sprite>()->SpriteName(), each.sprite);
        EXPECT_EQ(face.Find("AmountText")->GetComponent<Label>()->Text(), each.text);
        EXPECT_EQ(face.Find("DayText")->GetComponent<Label>()->Text(), Localise("Day_X", 2));
    }
}

}  // namespace
}  // namespace grumm
