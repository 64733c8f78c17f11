/*
 * Checks the menu's helpers: the notice of new content, the record of when the player last played,
 * and the list of forbidden names. The tests on the fixture start from a booted game and change
 * the stored profile or the configuration, then ask the helper again, after a reboot where it acts
 * at the start.
 */
#include "engine/core/DateTime.h"
#include "kits/widgets/core/Panel.h"
#include "profile/settings/SettingKeys.h"
#include "services/config/GRR2GlobalConfig.h"
#include "support/GameTest.h"
#include "ui/framework/UIScreen.h"
#include "ui/screens/frontend/LastPlayedHelper.h"
#include "ui/screens/frontend/NaughtyListHelper.h"
#include "ui/screens/frontend/NewContent.h"

namespace grumm {
namespace {

class Frontend : public GameTest {
protected:
    void SetUp() override { Boot(); }

    static void SetContentVersion(int version)
    {
        // Changes a copy and hands the whole back, so the other settings stay as they were.
        Json config = *GRR2GlobalConfig::Instance()->Dictionary();
        config.Set("NewContentVersion", version);
        GRR2GlobalConfig::Instance()->SetDictionary(config);
    }
    static NewContent& Notice()
    {
        return *UIScreen::GetPanel("NewContent")->GetTransform().Parent()->GetComponent<NewContent>();
    }
};

TEST_F(Frontend, TheNewWorldIsAnnouncedOnceAndNeverToAPlayerStillInTheTutorial)
{
    SetContentVersion(3);
    ASSERT_FALSE(Game().tutorialComplete());
    // During the tutorial this stores version 3 as seen without showing it, so it is not announced
    // later.
    Notice().CreateMessage();
    EXPECT_FALSE(Notice().ReadyToDisplayMessage());
    EXPECT_EQ(Profile().Get(keys::kNewContentVersion), 3);

    SetContentVersion(4);
    // The tutorial is still unfinished: version 4 against the stored 3 is enough to make the
    // notice ready.
    EXPECT_TRUE(Notice().ReadyToDisplayMessage());
    Notice().ShowMenu();
    RunFrames(2);
    Notice().BackButton();
    EXPECT_FALSE(Notice().ReadyToDisplayMessage());
    EXPECT_EQ(Profile().Get(keys::kNewContentVersion), 4);
}

TEST(LastPlayed, AnAbsenceFallsInTheBucketOfItsLength)
{
    // The cases sit on the edges: 720 minutes still fall within 12 hours and 721 do not, while
    // exactly seven days already count as more than a week.
    const std::pair<int, std::string_view> cases[] = {
        {10 * 60, "Within 12 Hours"},      {12 * 60, "Within 12 Hours"},    {12 * 60 + 1, "Within 1 Days"},
        {30 * 60, "Within 2 Days"},        {6 * 1440 + 1, "Within 7 Days"}, {7 * 1440, "Greater than 1 Week"},
        {8 * 1440, "Greater than 1 Week"},
    };
    for (const auto& [minutes, bucket] : cases)
        EXPECT_EQ(LastPlayedHelper::Bucket(minutes), bucket) << minutes;
}

TEST_F(Frontend, OnlyAnAbsenceLongerThanTheIntervalCountsAsANewSession)
{
    RunFrames(3);
    EXPECT_TRUE(Profile().Has(keys::kLastPlayed));
    const int64_t now = DateTime::Now().Ticks();
    const int64_t threeMinutesAgo = now - 3 * TimeSpan::kTicksPerMinute;
    Profile().Set(keys::kLastPlayed, threeMinutesAgo);
    Reboot();
    RunFrames(3);
    // Three minutes away is the same session, so the stored time is left alone; after 30 hours it
    // is written anew.
    EXPECT_EQ(Profile().Get(keys::kLastPlayed), threeMinutesAgo);

    Profile().Set(keys::kLastPlayed, now - 30 * TimeSpan::kTicksPerHour);
    Reboot();
    RunFrames(3);
    EXPECT_GE(Profile().Get(keys::kLastPlayed), now);
}

TEST_F(Frontend, ANameMatchesTheListWhollyOrByAWordInAnyCase)
{
    const NaughtyListHelper& list = *NaughtyListHelper::Instance();
    // The list is not ready at once after the boot, and a check before then would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return list.IsLoaded(); }, 5));
    for (const std::string_view text : {"butt", "  BUTT ", "big butt face", "Butt"}) {
        // The answer is the list's own spelling, whatever the case or the spaces of the text. A
        // longer word such as "butter" does not match.
        EXPECT_EQ(list.CheckForNaughtyWords(text), "Butt") << text;
        EXPECT_TRUE(list.IsOnNaughtyList(text)) << text;
    }
    for (const std::string_view text : {"butter", "Grumm the Brave", "", "   "})
        EXPECT_FALSE(list.IsOnNaughtyList(text)) << text;
}

}  // namespace
}  // namespace grumm
