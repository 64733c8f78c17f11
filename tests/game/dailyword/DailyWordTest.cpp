#include "TessNet/config/TessNetTime.h"
#include "game/dailyword/LetterPickupManager.h"
#include "support/GameTest.h"
#include "support/StandInServer.h"

#include <regex>

namespace grumm {
namespace {

class DailyWordTest : public GameTest {
protected:
    static LetterPickupManager& Word() { return *LetterPickupManager::Instance(); }

    void AwaitWord()
    {
        Boot();
        ASSERT_TRUE(RunUntil([] { return Word().WordAvailable(); }, 40));
    }

    // The date moves between the restart and the next boot, so the absence passes while no word is
    // loaded and the expiry is judged afresh at the boot.
    void ComeBackAfter(TimeSpan absence)
    {
        Restart();
        host.clock.ShiftDate(absence);
        AwaitWord();
    }

    // The settings are written after the launch and before the boot, which reads them. The expiry
    // lies an hour ahead, so a saved word that is turned down was not turned down for its age.
    void LaunchWithSaved(const std::string& word, int progress)
    {
        Restart();
        Launch();
        Profile().SetSettingCloud("DailyWord.Current.Word", word);
        Profile().SetSettingCloud("DailyWord.Current.Progress", progress);
        Profile().SetSettingCloud("DailyWord.Current.ExpiryDateUTC",
                                  DateTime::UtcNow().AddHours(1).ToEpochMilliseconds());
        AwaitWord();
    }
};

TEST_F(DailyWordTest, OfflineTheListedWordsTakeTurnsUntilLocalMidnight)
{
    host.clock.SetUtcOffsetSeconds(2 * 3600);
    AwaitWord();
    EXPECT_EQ(Word().CurrentWord(), "Vadud");
    // Local midnight, two hours ahead of UTC: 23:59:59 there is 21:59:59 UTC.
    EXPECT_EQ(Word().WordExpiryTimeUTC, DateTime(2027, 3, 1, 21, 59, 59));
    Word().LetterCollected();
    Word().LetterCollected();
    // Two letters are collected, so the colour spans "V a " and [-] closes it before the three
    // that are still missing.
    EXPECT_EQ(Word().WordToHUD("Vadud"), "[FAB600]V a [-]d u d ");

    // Nine hours away still end before the expiry, so the word and its two letters are kept; the
    // two hours added below pass it, and the next listed word starts at 0 and locks the boss
    // again.
    ComeBackAfter(TimeSpan::FromHours(9));
    EXPECT_EQ(Word().CurrentWord(), "Vadud");
    EXPECT_EQ(Word().GetCurrentLetter(), 'd');

    Profile().SetSettingCloud("BossUnlocked", true);
    ComeBackAfter(TimeSpan::FromHours(2));
    EXPECT_EQ(Word().CurrentWord(), "Star");
    EXPECT_EQ(Word().Progress(), 0);
    EXPECT_FALSE(Profile().GetBool("BossUnlocked"));

    Profile().SetSettingCloud("DailyWord.FallbackWordId", 38);
    ComeBackAfter(TimeSpan::FromDays(1));
    EXPECT_EQ(Word().CurrentWord(), "Grumm");
}

TEST_F(DailyWordTest, TheLastLetterCompletesItOnce)
{
    LaunchWithSaved("Pip", 2);
    int completions = 0;
    Word().OnWordComplete.Subscribe(&Word(), [&] { ++completions; });

    Word().LetterCollected();
    EXPECT_TRUE(Word().TodayComplete());
    EXPECT_EQ(Word().DailyChallengeDaysCompleted(), 1);

    // One letter too many is reported as an error; it neither announces a second completion nor
    // takes the progress past 3.
    Word().LetterCollected();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Already collected all letters")));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Profile().GetInt("DailyWord.Current.Progress"), 3);
}

TEST_F(DailyWordTest, DamagedSettingsUnlockNothingAndIndexNothing)
{
    for (const std::string word : {"", "Two words", "Caf\u00e9"}) {
        LaunchWithSaved(word, 0);
        EXPECT_NE(Word().CurrentWord(), word);
        EXPECT_TRUE(Word().WordActive());
    }
    // Progress outside the word is brought into its range: -4 reads the first letter, and 99
    // becomes 3, the length of the word.
    LaunchWithSaved("Pip", -4);
    EXPECT_EQ(Word().GetCurrentLetter(), 'P');
    LaunchWithSaved("Pip", 99);
    EXPECT_EQ(Word().Progress(), 3);
}

TEST_F(DailyWordTest, ADeviceClockThatRunsAheadLosesNoLetters)
{
    Launch();
    // Server time is set three days behind the device before the word is chosen. The device says 1
    // March, so the word expires at the end of 26 February and must still not count as expired on
    // the return.
    TessNetTime::SetServerDeltaMillis(-3 * 86'400'000);
    AwaitWord();
    Word().LetterCollected();

    ComeBackAfter(TimeSpan::FromMinutes(1));
    EXPECT_EQ(Word().Progress(), 1);
    EXPECT_EQ(Word().WordExpiryTimeUTC, DateTime(2027, 2, 26, 23, 59, 59));
}

TEST_F(DailyWordTest, AWordCompletedYesterdayLengthensTheStreak)
{
    Launch();
    Profile().SetSettingCloud("DailyWord.DailyChallengeIndex", 8);
    Profile().SetSettingCloud("DailyWord.LastComplete", true);
    Profile().SetSettingCloud("DailyWord.LastCompleteTime", DateTime::UtcNow().AddHours(-20).ToEpochMilliseconds());
    AwaitWord();
    // A completion 20 hours ago takes the stored 8 to 9. The streak itself may pass the safe
    // index, which is 4 here, and at 9 the reward value is -1.
    EXPECT_EQ(Word().DailyChallengeIndex, 9);
    EXPECT_EQ(Word().DailyChallengeIndexSafe(), 4);
    EXPECT_EQ(Word().GetRewardValue(), -1);

    // The word of this session was never completed, so a day later the streak starts again at 0.
    ComeBackAfter(TimeSpan::FromDays(1));
    EXPECT_EQ(Word().DailyChallengeIndex, 0);
    EXPECT_GT(Word().GetRewardValue(), 0);
}

TEST_F(DailyWordTest, CompletingTheWordCarriesTheStreakToTheNextWordWithinADay)
{
    LaunchWithSaved("Pip", 2);
    // Set after the boot, which may itself change the streak, and before the letter that completes
    // the word.
    Profile().SetSettingCloud("DailyWord.DailyChallengeIndex", 3);
    Word().LetterCollected();
    EXPECT_TRUE(Profile().GetBool("DailyWord.LastComplete"));

    // Two hours pass the saved expiry of one hour, so a new word comes. The streak goes from 3 to
    // 4 and the completion mark is cleared, so that one completion counts once.
    ComeBackAfter(TimeSpan::FromHours(2));
    EXPECT_EQ(Word().Progress(), 0);
    EXPECT_EQ(Word().DailyChallengeIndex, 4);
    EXPECT_FALSE(Profile().GetBool("DailyWord.LastComplete"));

    // A word that was left unfinished breaks it.
    ComeBackAfter(TimeSpan::FromDays(1));
    EXPECT_EQ(Word().DailyChallengeIndex, 0);

    LaunchWithSaved("Pip", 2);
    Profile().SetSettingCloud("DailyWord.DailyChallengeIndex", 5);
    Word().LetterCollected();
    // The word was completed here too, but 25 hours ago instead of 2, and more than a day breaks
    // the streak.
    ComeBackAfter(TimeSpan::FromHours(25));
    EXPECT_EQ(Word().DailyChallengeIndex, 0);
}

TEST_F(DailyWordTest, TheServersWordComesBeforeTheList)
{
    StandInServer server;
    host.SetServer(server.Url());
    AwaitWord();
    // The list keeps its place in this key, so its absence shows that the list was not touched.
    EXPECT_FALSE(Profile().HasKey("DailyWord.FallbackWordId"));
    // 1 March in a year that is not a leap year: 31 + 28 + 1 = 60.
    EXPECT_EQ(Word().WordDayOfYear(), 60);
    EXPECT_NEAR((Word().WordExpiryTimeUTC - TessNetTime::UtcNow()).TotalHours(), 12, 0.1);
}

// A word has a letter model for each of its letters, few enough of them to be collected in a day's runs, and lasts
// for its day.
struct UnfitReplyCase {
    std::string field;  // as the reply names it
    std::string value;  // in JSON
    std::string why;

    friend void PrintTo(const UnfitReplyCase& c, std::ostream* out) { *out << c.field << " " << c.value; }
};

class UnfitReply : public DailyWordTest, public testing::WithParamInterface<UnfitReplyCase> {};

TEST_P(UnfitReply, CountsAsNoReply)
{
    const UnfitReplyCase c = GetParam();
    StandInServer server;
    host.SetServer(server.Url());
    host.network.AnswerWith([this, c](const HttpRequest& request) {
        HttpReply reply = host.network.Fetch(request).value_or(HttpReply{.status = 0});
        if (Contains(reply.body, "SecondsRemaining")) {
            // Matches a quoted string or a whole number with its sign, quotes included, so a
            // case's value must bring its own quotes where it is text.
            const std::regex field("\"" + c.field + "\" *: *(\"[^\"]*\"|-?[0-9]+)");
            reply.body = std::regex_replace(reply.body, field, "\"" + c.field + "\":" + c.value);
        }
        return reply;
    });
    AwaitWord();
    // The listed word is used with today's day of the year and at most 24 hours to run, so nothing
    // of the refused reply gets through.
    EXPECT_EQ(Word().CurrentWord(), "Vadud");
    EXPECT_EQ(Profile().GetInt("DailyWord.Current.DayOfYear"), TessNetTime::UtcNow().DayOfYear());
    EXPECT_LE(Word().WordExpiryTimeUTC - TessNetTime::UtcNow(), TimeSpan::FromHours(24));
    EXPECT_THAT(WorldTest::TakeErrors(), testing::Contains(testing::HasSubstr(c.why)));
}

// The 17 letters are one above the limit of 16, and the numbers lie on both sides of what a day
// allows: 0 and the largest 32-bit integer, or a negative time left.
INSTANTIATE_TEST_SUITE_P(
    DailyWordTest, UnfitReply,
    testing::Values(UnfitReplyCase{"DailyWord", "\"Emb3r\"", "The word is not A to Z."},
                    UnfitReplyCase{"DailyWord", "\"" + std::string(17, 'E') + "\"", "longer than 16 letters."},
                    UnfitReplyCase{"DayOfYear", "2147483647", "Its day of the year is 2147483647."},
                    UnfitReplyCase{"DayOfYear", "0", "Its day of the year is 0."},
                    UnfitReplyCase{"SecondsRemaining", "2147483647", "It has 2147483647 seconds left."},
                    UnfitReplyCase{"SecondsRemaining", "-60", "It has -60 seconds left."}));

}  // namespace
}  // namespace grumm
