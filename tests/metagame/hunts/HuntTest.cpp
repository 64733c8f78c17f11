/*
 * Checks the weekly hunts at three levels: hunt objects built by hand, the manager with a small
 * configuration, and the hunts that the game ships. Server data becomes a hunt of seven-day weeks,
 * each tied to a reward with a token target, and the clock decides which week is current. Tokens
 * raise that week's progress, collecting pays its reward, and the state is kept in the profile,
 * from which it can be loaded again. The menu page, messages and notifications are then read as
 * views of the same active hunt. As the tests move the clock and replace the configuration
 * themselves, the hunt has to be loaded or updated after such a change.
 */
#include "game/pickups/PickupManager.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/Widget.h"
#include "kits/widgets/display/Label.h"
#include "metagame/boxes/MysteryBoxRewardsPage.h"
#include "metagame/hunts/HuntPages.h"
#include "metagame/hunts/HuntWeekTile.h"
#include "metagame/hunts/WeeklyHuntMgr.h"
#include "profile/settings/SettingKeys.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/notifications/GrummNotificationMgr.h"
#include "support/GameTest.h"
#include "ui/framework/UIScreen.h"
#include "ui/screens/MainMenuScreen.h"

namespace grumm {
namespace {

using Activity = HuntWeek::eActivity;

const DateTime kMarch2 = DateTime(2020, 3, 2, 0, 0, 0, DateTime::Kind::Utc);

int64_t Epoch(DateTime date)
{
    return date.ToEpochMilliseconds();
}

// Rewards by identifier, with targets of 35 tokens for Coins, 3 for Gems and 20 for Chest. The
// expected progress values in the model tests come from these targets.
RewardMap Rewards()
{
    RewardMap rewards;
    for (const RewardServerData& data :
         {RewardServerData{"Coins", 35, "Coins", "", 250}, RewardServerData{"Gems", 3, "Gems", "", 5},
          RewardServerData{"Chest", 20, "MysteryBox", "Tier2", 1}})
        rewards.try_emplace(data.Identifier, data);
    return rewards;
}

// There is no Boot here: these tests work on hunts and rewards alone, with just the host's clock
// set.
class HuntModel : public GameTest {};

TEST_F(HuntModel, WeeksFollowTheServerClockTimeOnTheDeviceAndTheFirstHuntIsOpenSince2016)
{
    // Midnight on 2 March is read as the device's own time, which is two hours ahead, so the hunt
    // starts at 22:00 UTC on 1 March. Three weeks of seven days then end at 22:00 on 22 March.
    host.clock.SetUtcOffsetSeconds(2 * 3600);
    const HuntServerData data{"Spring", Epoch(kMarch2), {"Coins", "Gems", "Chest"}};
    const auto hunt = Hunt::Create(data, Rewards(), false);
    ASSERT_TRUE(hunt);
    const DateTime firstStart = DateTime(2020, 3, 1, 22, 0, 0, DateTime::Kind::Utc);
    for (int week = 0; week < 3; ++week)
        EXPECT_EQ(hunt->GetWeek(week).StartDateUTC(), firstStart.AddDays(7 * week)) << week;
    EXPECT_EQ(hunt->EndDateUTC(), DateTime(2020, 3, 22, 22, 0, 0, DateTime::Kind::Utc));

    // Marking a hunt as the first moves its start back to 2016 but not the end of its first week.
    // That week just becomes very long, and the later weeks keep their dates.
    const auto first = Hunt::Create(data, Rewards(), true);
    EXPECT_EQ(first->StartDateUTC(), DateTime(2016, 1, 1, 0, 0, 0, DateTime::Kind::Utc));
    EXPECT_EQ(first->GetWeek(0).EndDateUTC(), DateTime(2020, 3, 8, 22, 0, 0, DateTime::Kind::Utc));
}

TEST_F(HuntModel, AWeekIsPendingAtItsEndInstantAndPreviousAMillisecondLater)
{
    const auto hunt = Hunt::Create({"Spring", Epoch(kMarch2), {"Coins", "Gems"}}, Rewards(), false);
    const DateTime end = hunt->GetWeek(0).EndDateUTC();
    const struct {
        DateTime now;
        Activity first, second;
    } cases[] = {
        {kMarch2.AddMilliseconds(-1), Activity::Pending, Activity::Pending},
        {kMarch2, Activity::Current, Activity::Pending},
        {end, Activity::Pending, Activity::Current},
        {end.AddMilliseconds(1), Activity::Previous, Activity::Current},
    };
    // A week is current from its start up to, but not including, its end, and previous strictly
    // after it. At the exact end it is neither and reads as pending, while the next week is
    // already current, so the two are never current together.
    for (const auto& moment : cases) {
        host.clock.SetDate(moment.now);
        hunt->UpdateActiveWeek();
        EXPECT_EQ(hunt->GetWeek(0).Activity(), moment.first) << moment.now.ToString();
        EXPECT_EQ(hunt->GetWeek(1).Activity(), moment.second) << moment.now.ToString();
    }
    EXPECT_EQ(hunt->GetActiveWeekIndex(), 1);
    // The return value tells whether the active week changed. The clock hasn't moved since the
    // last update, so it is false.
    EXPECT_FALSE(hunt->UpdateActiveWeek());
}

TEST_F(HuntModel, ProgressIsCappedOnLoadingAndOnlyAChangeAsksForASave)
{
    const auto hunt = Hunt::Create({"Spring", Epoch(kMarch2), {"Coins", "Coins", "Gems"}}, Rewards(), false);
    HuntWeek& week = hunt->GetWeek(0);
    // Setting the value that is already there asks for no save; 35, which is the Coins target,
    // does and also completes the week.
    week.SetProgress(0);
    EXPECT_FALSE(hunt->IsSavePending());
    week.SetProgress(35);
    EXPECT_TRUE(week.IsComplete());
    // Week 0 is complete but its reward hasn't been collected.
    EXPECT_FALSE(hunt->CollectedAllCompletedWeeks());
    // 50 is more than the target of 35, and week 2 is marked collected with 1 token of 3. Both are
    // states that loading has to put right.
    hunt->GetWeek(1).SetProgress(50);
    hunt->GetWeek(1).SetRewardCollected(true);
    hunt->GetWeek(2).SetProgress(1);
    hunt->GetWeek(2).SetRewardCollected(true);
    // Passing true also clears the pending save, so the caller has to store the returned object or
    // the changes are lost to later saves.
    Json saved = hunt->ToJSONObject(true);
    EXPECT_FALSE(hunt->IsSavePending());

    // With the collected mark taken away, week 1 is loaded as 50 of 35 tokens and uncollected. Its
    // progress is cut to 35, and as that differs from the saved text the week asks for a save,
    // whereas week 0 comes back unchanged and doesn't.
    saved["Weeks"][1].Set("RewardCollected", false);
    const auto loaded = Hunt::CreateFromJSONObject(saved, Rewards());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name(), "Spring");
    EXPECT_EQ(loaded->GetWeek(0).Progress(), 35);
    EXPECT_FALSE(loaded->GetWeek(0).IsSavePending());
    EXPECT_EQ(loaded->GetWeek(1).Progress(), 35);
    EXPECT_TRUE(loaded->GetWeek(1).IsSavePending());
    // A collected week counts as finished, so its progress is raised from 1 to the target of 3.
    EXPECT_EQ(loaded->GetWeek(2).Progress(), 3);
    EXPECT_EQ(loaded->GetWeek(2).StartDateUTC(), hunt->GetWeek(2).StartDateUTC());
}

TEST_F(HuntModel, UnknownRewardsAreDroppedOrReplacedAndAHuntWithoutPrizesIsSkipped)
{
    // An unknown type discards the given target and amount along with it. The 3 tokens and the
    // amount of 9 are replaced by the fallback of 2500 coins for 35 tokens.
    const Reward diamonds(RewardServerData{"Shiny", 3, "Diamonds", "x", 9});
    EXPECT_EQ(diamonds.Type, eRewardType::Coins);
    EXPECT_EQ(diamonds.Amount, 2500);
    EXPECT_EQ(diamonds.TargetTokens, 35);
    ExpectErrors({"Unknown Weekly Hunt Reward Type in data for Identifier:Shiny RewardType:Diamonds"});

    // A prize missing from the rewards is replaced by another of them, though not by the chest,
    // which leaves Coins or Gems here. The hunt survives with an error in the log.
    const auto replaced = Hunt::Create({"Spring", Epoch(kMarch2), {"Gone"}}, Rewards(), false);
    ASSERT_TRUE(replaced);
    EXPECT_NE(replaced->GetWeek(0).GetReward().Identifier, "Chest");
    ExpectErrors({"Unexpected Reward identifier for HuntWeek. Hunt Week 0. PrizeIdentifier:Gone"});

    EXPECT_FALSE(Hunt::Create({"Empty", Epoch(kMarch2), {}}, Rewards(), false));
    // With no rewards at all there is nothing to replace the prize with, so no hunt is made and
    // the result is null.
    EXPECT_FALSE(Hunt::Create({"Unpaid", Epoch(kMarch2), {"Gone"}}, RewardMap(), false));
    ExpectErrors({"Empty has no prizes", "Unpaid names the prize Gone"});

    // Loading is stricter than creating: weeks whose rewards can't be found are left out, and once
    // both are gone no hunt is returned.
    const Json saved = Hunt::Create({"Old", Epoch(kMarch2), {"Coins", "Gems"}}, Rewards(), false)->ToJSONObject(false);
    EXPECT_FALSE(Hunt::CreateFromJSONObject(saved, RewardMap()));
    ExpectErrors({"Ignored all:2 weeks from JSON"});
}

// With a configuration of its own: hunts "A" (from 2027-02-22) and "B" (from 2027-03-08) of two weeks each. It is
// 2027-03-01, in A's second week, whose prize is 250 coins for 3 tokens.
class WeeklyHunt : public GameTest {
protected:
    void SetUp() override
    {
        // The date is set before Boot so that the manager's first load already happens on 1 March
        // 2027.
        host.clock.SetDate(DateTime(2027, 3, 1, 12, 0, 0, DateTime::Kind::Utc));
        Boot();
        Configure(R"([{"Name": "A", "StartDateUTC": 1803254400000, "Prizes": ["Gems", "Coins"]},
                      {"Name": "B", "StartDateUTC": 1804464000000, "Prizes": ["Coins", "Gems"]}])");
    }

    static constexpr std::string_view kRewards = R"([
        {"Identifier": "Coins", "TargetTokens": 3, "Type": "Coins", "TypeParams": "", "Amount": 250},
        {"Identifier": "Gems", "TargetTokens": 5, "Type": "Gems", "TypeParams": "", "Amount": 2}])";

    void Configure(std::string_view hunts, std::string_view rewards = kRewards)
    {
        // Works on a copy of the current configuration and replaces just the WeeklyHunt entry, so
        // the rest of the game keeps its settings. The doubled braces below are Format's way of
        // writing a single one.
        Json config = *GRR2GlobalConfig::Instance()->Dictionary();
        config.Set("WeeklyHunt", *Json::Parse(Format(R"({{"Rewards": {0}, "Hunts": {1}}})", rewards, hunts)));
        GRR2GlobalConfig::Instance()->SetDictionary(config);
        // The hunt in memory is dropped before loading, or the one taken up during Boot could
        // carry over into the new configuration.
        Hunts().DebugClearActiveHunt();
        Hunts().LoadServerHuntData();
    }

    static WeeklyHuntMgr& Hunts() { return *WeeklyHuntMgr::Instance(); }
    // Dereferences the active week directly, so it may be called only while the clock lies within
    // a week of the active hunt.
    static HuntWeek& Current() { return *Hunts().FindActiveHuntWeek(); }
    static void Token() { PickupManager::Instance()->OnPickupChanged(ePickups::HuntToken, true); }

    // Takes the reward the way a player does: the rewards page gets time to open, is tapped
    // through twice, and a few frames let the game settle before a test looks at the result.
    void Collect(HuntWeek& week)
    {
        Hunts().CollectReward(week);
        RunSeconds(1.5f);
        const Ref<MysteryBoxRewardsPage> page = MysteryBoxRewardsPage::Instance();
        page->MysteryBoxTapToContinue();
        page->MysteryBoxTapToContinue();
        RunFrames(3);
    }
};

TEST_F(WeeklyHunt, TokensCountUntilTheTargetAndAreThenKeptOffTheTrack)
{
    ASSERT_EQ(Hunts().ActiveHunt()->Name(), "A");
    EXPECT_FALSE(Hunts().BlockPickupPlacement(ePickups::HuntToken));
    // Four tokens go to a week that needs three. The last one is not counted, and from then on no
    // more hunt tokens may be placed, while gems still may.
    for (int token = 0; token < 4; ++token)
        Token();
    EXPECT_EQ(Current().Progress(), 3);
    EXPECT_TRUE(Hunts().BlockPickupPlacement(ePickups::HuntToken));
    EXPECT_FALSE(Hunts().BlockPickupPlacement(ePickups::Gem));
    EXPECT_TRUE(HuntEndFlowPage::Instance()->NeedToShow());
    PickupManager::Instance()->OnPickupChanged(ePickups::HuntToken, false);
    EXPECT_EQ(Current().Progress(), 3);
}

TEST_F(WeeklyHunt, AWonWeekIsPaidOnceAndSaved)
{
    Hunts().DebugCompleteCurrentWeek();
    // Read after the week is completed, so the 250 that follow come from collecting and not from
    // reaching the target.
    const int coins = Profile().GetInt("Currency_Coins");
    Collect(Current());
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), coins + 250);
    EXPECT_EQ(Profile().Get(keys::kHuntWeeksComplete), 1);
    EXPECT_TRUE(Current().RewardCollected());
    EXPECT_FALSE(HuntEndFlowPage::Instance()->NeedToShow());
    EXPECT_THAT(Profile().Get(keys::kActiveHunt), testing::HasSubstr(R"("RewardCollected":true)"));

    Hunts().DebugClearActiveHunt();
    // The saved hunt is emptied along with the one in memory. The load then has nothing to resume,
    // and the week begins at 0.
    Profile().Set(keys::kActiveHunt, std::string());
    Hunts().LoadServerHuntData();
    EXPECT_EQ(Current().Progress(), 0);
}

TEST_F(WeeklyHunt, ARewardOutsideItsRangeIsLeftOutSoThatNoWeekTakesAwayOrIsWonUnplayed)
{
    // The current week is A's second, whose prize each case replaces.
    const struct {
        // A piece of JSON that is put into the reward Odd below, with the beginning of the error
        // expected for it.
        const char* reward;
        const char* message;
    } cases[] = {
        {R"("TargetTokens": 0, "Type": "Gems", "Amount": 2)", "TargetTokens is 0, but must lie in 1 to 1000"},
        {R"("TargetTokens": 3, "Type": "Coins", "Amount": -2500)", "Amount is -2500, but must lie in 1"},
        {R"("TargetTokens": 4294967296, "Type": "Coins", "Amount": 250)", "TargetTokens is 4294967296"},
        {R"("TargetTokens": 3, "Type": "Coins", "Amount": 4294967546)", "Amount is 4294967546"},
    };
    // With 0 tokens a week would be won unplayed, and -2500 coins would take money away.
    // 4294967296 is 2^32 and would wrap to 0 in 32 bits; 4294967546 is 2^32 + 250 and would wrap
    // to a believable 250. The range therefore has to be checked before the number is narrowed.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.reward);
        Configure(R"([{"Name": "A", "StartDateUTC": 1803254400000, "Prizes": ["Gems", "Odd"]}])",
                  Format(R"([{{"Identifier": "Gems", "TargetTokens": 5, "Type": "Gems", "TypeParams": "", "Amount": 2}},
                             {{"Identifier": "Odd", "TypeParams": "", {0}}}])",
                         each.reward));
        // With Odd left out, Gems is the one reward remaining and stands in for it. That gives two
        // errors, one for the reward and one for the week that names it.
        EXPECT_EQ(Current().GetReward().Identifier, "Gems");
        EXPECT_FALSE(Current().IsComplete());
        EXPECT_THAT(TakeErrors(),
                    testing::ElementsAre(testing::HasSubstr("Leaving out the reward Odd: " + std::string(each.message)),
                                         testing::HasSubstr("PrizeIdentifier:Odd")));
    }
}

TEST_F(WeeklyHunt, ANewHuntTakesOverTheCurrentWeekAndACloudDownloadBringsTheSavedOne)
{
    Hunts().DebugCompleteCurrentWeek();
    Collect(Current());
    // Seven days on it is noon on 8 March, twelve hours into B's first week.
    host.clock.ShiftDate(TimeSpan::FromDays(7));
    Hunts().LoadServerHuntData();
    ASSERT_EQ(Hunts().ActiveHunt()->Name(), "B");
    // B's first week has had no tokens of its own. It takes over the 3 tokens and the collected
    // mark from A's week, so the same stretch of play can't be paid twice.
    EXPECT_EQ(Current().Progress(), 3);
    EXPECT_TRUE(Current().RewardCollected());

    // A cloud download abandons the hunt in memory for the one in the profile.
    Token();
    Hunts().SaveLocalActiveHunt();
    // Changes the hunt in memory after the save. The 3 found after the download can therefore have
    // come only from the profile.
    Current().SetProgress(0);
    Profile().OnCloudDataDownloaded.Raise();
    EXPECT_EQ(Hunts().ActiveHunt()->Name(), "B");
    EXPECT_EQ(Current().Progress(), 3);
    EXPECT_TRUE(Current().RewardCollected());
}

TEST_F(WeeklyHunt, TheMenuPageShowsEachWeekInTheLookOfItsTime)
{
    Configure(R"([{"Name": "Long", "StartDateUTC": 1803254400000, "Prizes": ["Coins", "Gems", "Coins", "Gems"]}])");
    Hunt& hunt = *Hunts().ActiveHunt();
    // 2 tokens of 3 in a week that is over, so its tile has to show the missed mark.
    hunt.GetWeek(0).SetProgress(2);
    Hunts().DebugCompleteCurrentWeek();
    HuntMainMenuPage::Instance()->ShowMenu();
    RunFrames(3);
    const Transform& table = *UIScreen::GetPanel("HuntMainMenuPage")->GetTransform().FindDescendant("Table");
    ASSERT_EQ(table.ChildCount(), 4);
    const auto looks = [&] {
        std::string letters;
        for (int week = 0; week < 4; ++week) {
            for (const char* look : {"Previous", "Active", "Pending"}) {
                if (table.Child(week).Find(look)->GetObject().IsActiveSelf())
                    letters += look[0];
            }
        }
        return letters;
    };
    // Previous and Pending begin with the same letter, so the string alone fixes just the active
    // tile's place. The lookups below go into the named looks to tell the others apart.
    EXPECT_EQ(looks(), "PAPP");
    EXPECT_EQ(table.Child(0).GetObject().Name(), "HuntWeekTile 1");
    const Transform& missed = *table.Child(0).Find("Previous");
    EXPECT_TRUE(missed.Find("Missed")->GetObject().IsActiveSelf());
    EXPECT_FALSE(missed.Find("Complete")->GetObject().IsActiveSelf());
    const Transform& active = *table.Child(1).Find("Active");
    // A week that is complete but not yet collected offers the button in place of the progress
    // bar.
    EXPECT_TRUE(active.Find("Collect")->GetObject().IsActiveSelf());
    EXPECT_FALSE(active.Find("Bar")->GetObject().IsActiveSelf());
    EXPECT_EQ(active.Find("RewardName")->GetComponent<Label>()->Text(), "2 Gems");
    EXPECT_EQ(table.Child(2).Find("Pending/Target")->GetComponent<Label>()->Text(), "Collect 3 tokens");

    Collect(Current());
    RunFrames(3);
    // The table is looked up again, so the check doesn't depend on the page having kept its
    // earlier tiles while the reward was paid.
    const Transform& again = *UIScreen::GetPanel("HuntMainMenuPage")->GetTransform().FindDescendant("Table");
    EXPECT_TRUE(again.Child(1).Find("Active/Complete")->GetObject().IsActiveSelf());
    EXPECT_FALSE(again.Child(1).Find("Active/Collect")->GetObject().IsActiveSelf());
}

// The weeks that ended before the player met the hunt are not his misses: they are faded and carry no missed mark. A
// week after the first that he met, which he let pass, is missed.
TEST_F(WeeklyHunt, WeeksThatEndedBeforeThePlayerMetTheHuntAreNotMissed)
{
    const struct {
        std::string_view what;
        int firstProgress;
        bool secondNotified;
        std::string_view missed;  // of the two weeks before now: "-" not shown, "x" missed, "." faded, not missed
    } cases[] = {
        {"a new player", 0, false, ".."},
        {"one told of the second week", 0, true, ".x"},
        {"one who found a token in the first", 1, false, "xx"},
    };
    // A player has met the hunt from the first week in which he found a token or was told of the
    // start. One token in week 0 makes both past weeks misses, a notice in week 1 makes only that
    // one a miss, and with neither both are faded.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // From 2027-02-15: two weeks have ended, and the third is under way.
        Configure(R"([{"Name": "Long", "StartDateUTC": 1802649600000, "Prizes": ["Coins", "Gems", "Coins", "Gems"]}])");
        Hunt& hunt = *Hunts().ActiveHunt();
        // These are set after Configure, which replaces the hunt, and before ShowMenu, so that the
        // page is built from them.
        hunt.GetWeek(0).SetProgress(each.firstProgress);
        hunt.GetWeek(1).SetNotifiedOfStart(each.secondNotified);
        HuntMainMenuPage::Instance()->ShowMenu();
        RunFrames(3);
        const Transform& table = *UIScreen::GetPanel("HuntMainMenuPage")->GetTransform().FindDescendant("Table");
        std::string marks;
        for (int week = 0; week < 2; ++week) {
            const Transform& look = *table.Child(week).Find("Previous");
            ASSERT_TRUE(look.GetObject().IsActiveSelf());
            const bool missed = look.Find("Missed")->GetObject().IsActiveSelf();
            const float alpha = look.GetComponent<Widget>()->Alpha();
            // A question mark stands for a missed tile that is faded, and a dash for an unmarked
            // one at full strength. Neither is in an expected string, so a tile whose mark and
            // fading disagree fails the test.
            marks += missed ? (alpha == 1 ? 'x' : '?') : (alpha < 1 ? '.' : '-');
        }
        EXPECT_EQ(marks, each.missed);
        EXPECT_EQ(table.Child(2).Find("Active")->GetComponent<Widget>()->Alpha(), 1);
        // Closes the page so that the next case opens it afresh with its own hunt.
        HuntMainMenuPage::Instance()->HideMenu();
        RunFrames(2);
    }
}

// A hunt that is over is not the one a newcomer meets: the menu shows none, no token is laid, and the next hunt is
// taken up on the menu as it begins. A player who played the ended hunt keeps it meanwhile.
TEST_F(WeeklyHunt, ANewcomerMeetsNoHuntThatIsOverButTheNextWhenItBegins)
{
    // From 2027-02-01, two weeks: over by the first of March. The next begins on the 8th.
    Configure(R"([{"Name": "Over", "StartDateUTC": 1801440000000, "Prizes": ["Coins", "Gems"]},
                  {"Name": "Next", "StartDateUTC": 1804464000000, "Prizes": ["Coins", "Gems"]}])");
    EXPECT_EQ(Hunts().ActiveHunt(), nullptr);
    // Without an active hunt there is no week to count for, so tokens are kept off the track as
    // they are after a week is won.
    EXPECT_TRUE(Hunts().BlockPickupPlacement(ePickups::HuntToken));
    HuntMainMenuPage::Instance()->ShowMenu();
    RunFrames(3);
    const Transform& page = UIScreen::GetPanel("HuntMainMenuPage")->GetTransform();
    EXPECT_TRUE(page.FindDescendant("NoHunt")->GetObject().IsActiveSelf());
    EXPECT_FALSE(page.FindDescendant("Weeks")->GetObject().IsActiveSelf());
    HuntMainMenuPage::Instance()->HideMenu();
    RunFrames(2);

    // The next hunt is taken up while the main menu is on top, so the test makes sure of that
    // first. No load is called after the shift: the frames alone have to find the hunt.
    ASSERT_EQ(UIScreen::TopScreen(), Ref<UIScreen>(MainMenuScreen::Instance()));
    host.clock.ShiftDate(TimeSpan::FromDays(7));
    RunFrames(2);
    ASSERT_TRUE(Hunts().ActiveHunt());
    EXPECT_EQ(Hunts().ActiveHunt()->Name(), "Next");
    EXPECT_EQ(Hunts().ActiveHunt()->GetActiveWeekIndex(), 0);

    // Once it is over, the player who met it keeps it; a newcomer gets none.
    host.clock.ShiftDate(TimeSpan::FromDays(14));
    RunFrames(2);
    ASSERT_TRUE(Hunts().ActiveHunt());
    EXPECT_EQ(Hunts().ActiveHunt()->Name(), "Next");
    // Next ran from 8 to 22 March and it is now noon on the 22nd. The hunt is kept although it is
    // no longer active, so holding a hunt doesn't mean that a week is under way.
    EXPECT_FALSE(Hunts().ActiveHunt()->IsActive());
    // Dropping the hunt turns the player into a newcomer. Both configured hunts are over by now,
    // so loading finds none to give him.
    Hunts().DebugClearActiveHunt();
    Hunts().LoadServerHuntData();
    EXPECT_EQ(Hunts().ActiveHunt(), nullptr);
}

TEST_F(WeeklyHunt, TheStartedMessageWaitsForAFreshWeekWithTimeLeft)
{
    const Ref<HuntStartedMessage> message = HuntStartedMessage::Instance();
    const struct {
        int progress;
        double hoursLater;
        bool ready;
    } cases[] = {{0, 0, true}, {1, 0, true}, {2, 0, false}, {0, 6 * 24 + 23.5, false}};
    // The target is 3 tokens: with 0 or 1 the week still counts as fresh, with 2 it doesn't. The
    // last case is 167.5 hours into a week of 168, and half an hour is too little to announce it.
    for (const auto& visit : cases) {
        host.clock.SetDate(DateTime(2027, 3, 1, 0, 0, 0, DateTime::Kind::Utc).AddHours(visit.hoursLater));
        // The active week is brought up to date after the clock moves, before Current() is used to
        // set its progress.
        Hunts().UpdateActiveWeek();
        Current().SetProgress(visit.progress);
        EXPECT_EQ(message->ReadyToDisplayMessage(), visit.ready) << visit.progress << " " << visit.hoursLater;
    }
    host.clock.SetDate(DateTime(2027, 3, 1, 12, 0, 0, DateTime::Kind::Utc));
    Current().SetProgress(0);
    message->ShowMenu();
    RunFrames(3);
    // Once it has been shown and closed, the week is marked as announced. The message then stays
    // away although progress and time would still allow it.
    message->HideMenu();
    EXPECT_TRUE(Current().NotifiedOfStart());
    EXPECT_FALSE(message->ReadyToDisplayMessage());
}

TEST_F(WeeklyHunt, AStartedWeekIsRemindedOfInThePlayersOwnWords)
{
    // One token makes this a week that the player has started, which is what brings the reminder.
    Token();
    GrummNotificationCollection notifications;
    Hunts().CreateIdleNotifications(notifications, 9, 0);
    // An assertion and not an expectation, since the lines below index the first entry.
    ASSERT_EQ(notifications.GetArray().size(), 1u);
    EXPECT_EQ(notifications.GetArray()[0].message, "This week's hunt is nearly over!");
    EXPECT_EQ(notifications.GetArray()[0].priority, GrummNotificationMgr::kPriority_Hunt_EndingWeek);
}

TEST_F(WeeklyHunt, LaterHuntsAreAnnouncedUpToOneMoreThanTheBound)
{
    // Five hunts of one week each, following one another from 29 March. On 1 March none has begun,
    // so there is no active hunt and all five lie ahead, yet four are announced.
    Configure(R"([{"Name": "1", "StartDateUTC": 1806278400000, "Prizes": ["Coins"]},
                  {"Name": "2", "StartDateUTC": 1806883200000, "Prizes": ["Coins"]},
                  {"Name": "3", "StartDateUTC": 1807488000000, "Prizes": ["Coins"]},
                  {"Name": "4", "StartDateUTC": 1808092800000, "Prizes": ["Coins"]},
                  {"Name": "5", "StartDateUTC": 1808697600000, "Prizes": ["Coins"]}])");
    Hunts().DebugClearActiveHunt();
    GrummNotificationCollection notifications;
    Hunts().CreateIdleNotifications(notifications, 9, 0);
    ASSERT_EQ(Hunts().ActiveHunt(), nullptr);
    EXPECT_EQ(notifications.GetArray().size(), 4u);
}

// The hunts that the game ships follow each other without a gap, and one who starts on the day the game came out
// meets the first in its first week.
class ShippedHunts : public GameTest {};

TEST_F(ShippedHunts, ANewcomerMeetsTheFirstInItsFirstWeekAndTheRestFollowWithoutAGap)
{
    // The clock is set before Boot, since no configuration is put in afterwards: the hunts come
    // from the game's own data as it starts.
    host.clock.SetDate(DateTime(2026, 12, 30, 12, 0, 0, DateTime::Kind::Utc));
    Boot();
    WeeklyHuntMgr& hunts = *WeeklyHuntMgr::Instance();
    ASSERT_TRUE(hunts.ActiveHunt());
    EXPECT_EQ(hunts.ActiveHunt(), hunts.SortedHunts().front().get());
    EXPECT_EQ(hunts.ActiveHunt()->GetActiveWeekIndex(), 0);
    const auto& list = hunts.SortedHunts();
    // Starts at 1 because each hunt is compared with the one before it. Equal instants rule out an
    // overlap as well as a gap.
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_EQ(list[i]->StartDateUTC(), list[i - 1]->EndDateUTC()) << list[i]->Name();
}

}  // namespace
}  // namespace grumm
