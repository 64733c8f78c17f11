/*
 * Drives the event challenges, their reward screen and the daily tile through a booted game. Tests
 * put challenges straight into the manager's list, feed numbers into its statistics, and then ask
 * the manager to score, pay, count or describe them. A payout passes from the statistics through
 * CheckStatsForRewards to an announcement, and confirming that fills the reward panel whose tiles
 * are read back. The manager, its statistics and the profile are shared by the helpers, so a
 * test's steps build on one another and their order matters.
 */
#include "TessNet/config/TessNetTime.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "metagame/challenges/ChallengeManager.h"
#include "metagame/challenges/ChallengeRewardScreen.h"
#include "metagame/challenges/DailyChallengeTile.h"
#include "services/localisation/LocalisationManager.h"
#include "support/GameTest.h"
#include "ui/framework/UIScreen.h"
#include "ui/screens/Message.h"

namespace grumm {
namespace {

using EventChallenge = ChallengeManager::EventChallenge;
using Reward = ChallengeManager::ChallengeReward;
using testing::ElementsAre;

class Challenges : public GameTest {
protected:
    // Boot comes before anything else because Manager() and Stats() dereference the manager
    // instance at once.
    void SetUp() override { Boot(); }

    static ChallengeManager& Manager() { return *ChallengeManager::Instance(); }
    static ChallengeStats& Stats() { return *Manager().Stats; }

    static Shared<Reward> Pays(std::string kind, int value)
    {
        const auto reward = std::make_shared<Reward>();
        reward->m_RewardType = std::move(kind);
        reward->m_RewardValue = value;
        return reward;
    }

    // Running from yesterday until `hoursLeft` from now.
    static Shared<EventChallenge> Listed(int id, std::string goal, std::string character = "None",
                                         double hoursLeft = 24)
    {
        const DateTime now = TessNetTime::UtcNow();
        const auto challenge = std::make_shared<EventChallenge>();
        challenge->m_ChallengeID = id;
        challenge->m_ChallengeName = Format("Challenge {0}", id);
        challenge->m_GoalType = std::move(goal);
        challenge->m_Character = std::move(character);
        // Dates are kept as text to the minute, so the seconds are cut off. With hoursLeft 0 the
        // end therefore falls at or before the present moment, which is how tests make a challenge
        // that has just ended.
        challenge->m_StartDate = now.AddDays(-1).ToString("yyyy/MM/dd HH:mm");
        challenge->m_EndDate = now.AddHours(hoursLeft).ToString("yyyy/MM/dd HH:mm");
        challenge->m_TargetValueBronze = 100;
        challenge->m_TargetValueSilver = 200;
        challenge->m_TargetValue = 300;
        // Silver pays gems while bronze and gold pay coins, so the separate coin and gem totals
        // show which tiers were paid.
        challenge->m_BronzeReward = Pays("Coins", 20);
        challenge->m_SilverReward = Pays("Gems", 5);
        challenge->m_GoldReward = Pays("Coins", 50);
        // The manager's list and the caller share one object. A test can change the challenge
        // after listing it, and sees the completion marks that the manager sets.
        Manager().EventChallenges.push_back(challenge);
        return challenge;
    }

    static std::vector<std::string> TileNames()
    {
        std::vector<std::string> names;
        // Names come in child order, so comparing them with ElementsAre checks the order of the
        // tiles as well as their number.
        for (const Transform& tile : UIScreen::GetPanel("Reward")->GetTransform().Find("List/Tiles")->Children())
            names.push_back(tile.GetObject().Name());
        return names;
    }

    // Confirms the announcement.
    void Accept()
    {
        // The message gets two frames to come up before its tick is pressed, and two more pass so
        // that the reward panel can be read afterwards.
        RunFrames(2);
        Message::Instance()->OnTickPressed();
        RunFrames(2);
    }
};

TEST_F(Challenges, StatisticsBeginWithTheDailyBucketAndSurviveADamagedSave)
{
    EXPECT_EQ(Profile().GetString("ChallengeStatsData"), R"({"DAILY":{"_cacheForce":1}})");
    // The constructor reads the profile, so the damaged text has to be stored first. It costs one
    // logged error, and the statistics fall back to the daily bucket.
    Profile().SetSetting("ChallengeStatsData", "{not json");
    ChallengeStats damaged;
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_EQ(damaged.GetStatsValue("DAILY", "_cacheForce"), 1);

    // One value is text and the other a number, and both count: "40" and 2 make 42. A missing key
    // and a missing bucket both give -1, which keeps "nothing recorded" apart from a score of 0.
    Profile().SetSetting("ChallengeStatsData", R"({"7": {"Score_Grumm": "40", "Score_Grummlina": 2}})");
    const ChallengeStats saved;
    EXPECT_EQ(saved.GetTotalStatValueForKeysContaining("7", "Score"), 42);
    EXPECT_EQ(saved.GetTotalStatValueForKeysContaining("7", "Coins"), -1);
    EXPECT_EQ(saved.GetTotalStatValueForKeysContaining("8", "Score"), -1);
}

TEST_F(Challenges, AChallengeForEitherCharacterCountsBoth)
{
    const auto either = Listed(1, "Score");
    // A character that the game doesn't know is treated like "None", so both characters' scores
    // are added.
    const auto unknown = Listed(2, "Score", "Morwen");
    const auto grumm = Listed(3, "Score", "Grumm");
    const auto ended = Listed(4, "Score", "None", 0);
    // Without a bucket name the value goes to the running challenges. The ended one gets nothing
    // and so reports -1 below, while the open ones reach 10 + 5 = 15, or 10 for Grumm alone.
    Stats().AddToStats("Score_Grumm", 10);
    Stats().AddToStats("Score_Grummlina", 5);
    EXPECT_EQ(Manager().GetStatScoreForChallenge(*either, false), 15);
    EXPECT_EQ(Manager().GetStatScoreForChallenge(*unknown, false), 15);
    EXPECT_EQ(Manager().GetStatScoreForChallenge(*grumm, false), 10);
    EXPECT_EQ(Manager().GetStatScoreForChallenge(*ended, false), -1);
    EXPECT_EQ(Manager().GetStatScoreForChallenge(*grumm, true), 10);
    // Clearing removes the value from bucket 3 instead of setting it to zero, so the score returns
    // to -1.
    Stats().ClearStatsValue("Score_Grumm", 3);
    EXPECT_EQ(Manager().GetStatScoreForChallenge(*grumm, false), -1);
}

TEST_F(Challenges, EachTierPaysOnceInOrderAndTheTotalsAddUp)
{
    const auto challenge = Listed(5, "Distance");
    const int coins = Profile().GetInt("Currency_Coins");
    const int gems = Profile().GetInt("Currency_Gems");
    // 250 passes the bronze target of 100 and the silver one of 200 but not the gold one of 300,
    // so a single check has to pay two tiers, bronze first.
    Stats().AddToStats("5", "Distance_Grumm", 250);
    Manager().CheckStatsForRewards();
    Accept();
    EXPECT_TRUE(challenge->m_IsBronzeComplete);
    EXPECT_TRUE(challenge->m_IsSilverComplete);
    EXPECT_FALSE(challenge->m_IsComplete);
    EXPECT_THAT(TileNames(), ElementsAre("RewardTile_0", "RewardTile_1"));
    const Transform& tiles = *UIScreen::GetPanel("Reward")->GetTransform().Find("List/Tiles");
    EXPECT_EQ(tiles.Child(1).GetComponent<ChallengeRewardTile>()->ShareMessage(),
              "I just earned 5 Gems from a Grumm Rumble Challenge!");
    EXPECT_FALSE(tiles.Child(1).Find("Share")->GetObject().IsActiveSelf());  // not logged in
    EXPECT_TRUE(tiles.Child(1).Find("Gems")->GetObject().IsActiveSelf());
    EXPECT_FALSE(tiles.Child(1).Find("Coins")->GetObject().IsActiveSelf());
    EXPECT_EQ(ChallengeRewardScreen::Instance()->CoinTotal(), 20);
    EXPECT_EQ(ChallengeRewardScreen::Instance()->GemTotal(), 5);
    EXPECT_EQ(UIScreen::GetLabel("ManagedLabel RewardTotal Gems")->Text(), "5");
    // The currency is already in the profile before ClaimPressed is called, so leaving the reward
    // screen early can't lose it.
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), coins + 20);
    EXPECT_EQ(Profile().GetInt("Currency_Gems"), gems + 5);
    EXPECT_THAT(Profile().GetString("Cache_EventChallenges"), testing::HasSubstr(R"("m_IsSilverComplete": true)"));

    ChallengeRewardScreen::Instance()->ClaimPressed();
    Manager().CheckStatsForRewards();
    // 250 + 50 lands exactly on the gold target, which is enough. The check just before, with
    // unchanged statistics, must pay nothing: the coins end at 20 + 50 = 70 above the start, and
    // one tile is shown.
    Stats().AddToStats("5", "Distance_Grumm", 50);
    Manager().CheckStatsForRewards();
    Accept();
    EXPECT_THAT(TileNames(), ElementsAre("RewardTile_0"));
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), coins + 70);
    EXPECT_TRUE(challenge->m_GoldReward->m_IsCollected);
}

TEST_F(Challenges, OnlyABetterResultIsSentToTheChallengesBoard)
{
    const auto challenge = Listed(6, "Score");
    Profile().SetSetting("Challenge_Best_6", 500);
    // The rows run in order on one stored best, each starting from what the last one left. 400 and
    // 500 leave 500 alone, 600 replaces it, and the bypass then lets the lower 400 overwrite 600.
    for (const auto& [result, bypass, best] :
         {std::tuple{400, false, 500}, {500, false, 500}, {600, false, 600}, {400, true, 400}}) {
        Manager().SubmitEntryToChallengeLeaderboard(*challenge, result, bypass);
        EXPECT_EQ(Profile().GetInt("Challenge_Best_6"), best) << result;
    }
    Manager().RespondToFacebookLogout();
    EXPECT_FALSE(Profile().HasKey("Challenge_Best_6"));
}

TEST_F(Challenges, BadgesCountTheEndedChallengesAndTheSingleRunOnesBeginAgain)
{
    // Challenges 7 and 8 have ended and 9 still has a day to run, so the badges show 2.
    Listed(7, "Coins", "None", 0);
    Listed(8, "Coins", "None", -2)->m_InSingleRun = true;
    Listed(9, "Coins");
    Stats().AddToStats("8", "Coins_Grumm", 3);
    Manager().UpdateAlertValue(0);
    for (const char* page : {"MainMenu", "Result"}) {
        EXPECT_TRUE(UIScreen::GetSprite(Format("ManagedSprite {0} Notifications", page))->GetObject().IsActiveSelf());
        EXPECT_EQ(UIScreen::GetLabel(Format("ManagedLabel {0} Notifications", page))->Text(), "2");
    }
    // The argument shifts the count: 2 - 2 leaves 0, and at zero the badge is hidden instead of
    // showing a number.
    Manager().UpdateAlertValue(-2);
    EXPECT_FALSE(UIScreen::GetSprite("ManagedSprite MainMenu Notifications")->GetObject().IsActiveSelf());

    Manager().ResetSingleRunStats();
    // The reset drops the whole bucket of a single-run challenge. It also forgets which users were
    // challenged, as the last check shows; until then they are remembered for each leaderboard
    // type separately.
    EXPECT_FALSE(Stats().HasBucket("8"));
    Manager().AddUserAsChallenged(ChallengeManager::LeaderboardType::BestCoins, "pip");
    EXPECT_TRUE(Manager().HasUserAlreadyBeenChallenged(ChallengeManager::LeaderboardType::BestCoins, "pip"));
    EXPECT_FALSE(Manager().HasUserAlreadyBeenChallenged(ChallengeManager::LeaderboardType::BestScore, "pip"));
    Manager().ResetSingleRunStats();
    EXPECT_FALSE(Manager().HasUserAlreadyBeenChallenged(ChallengeManager::LeaderboardType::BestCoins, "pip"));
}

TEST_F(Challenges, TheDayInFocusIsLargerAndNamedInTheDarkLabel)
{
    // The tick starts inactive, so finding it active later proves that Init switched it on.
    const Ref<SceneObject> day = Spawn(R"(
        components:
          Sprite: {}
          DailyChallengeTile: {m_DayLabel: Dark, m_DayLabelWhite: Light, m_QuantityLabel: Quantity,
                               m_BackgroundSprite: ., m_Tick: Tick}
        children:
          Dark: {components: {Label: {}}}
          Light: {components: {Label: {}}}
          Quantity: {components: {Label: {}}}
          Tick: {active: false})");
    const Ref<DailyChallengeTile> tile = day->GetComponent<DailyChallengeTile>();
    tile->Init("Mon", true, 3, Color::Red(), true, false);
    EXPECT_TRUE(day->GetTransform().Find("Dark")->GetObject().IsActiveSelf());
    EXPECT_FALSE(day->GetTransform().Find("Light")->GetObject().IsActiveSelf());
    EXPECT_EQ(day->GetTransform().Find("Quantity")->GetComponent<Label>()->Text(), "3");
    EXPECT_TRUE(day->GetTransform().Find("Tick")->GetObject().IsActiveSelf());
    EXPECT_EQ(day->GetTransform().LocalScale(), Vec3(1.25f));
    // The same tile is set up again for a day out of focus, so Init has to undo the larger scale
    // and move the name to the light label.
    tile->Init("Tue", false, 1, Color::White(), false, false);
    EXPECT_EQ(day->GetTransform().Find("Light")->GetComponent<Label>()->Text(), "Tue");
    EXPECT_EQ(day->GetTransform().LocalScale(), Vec3(1));
}

TEST_F(Challenges, SummariesFillInTheTiersTarget)
{
    const auto trains = Listed(10, "Trains");
    // A goal of no known kind, spelled like a path. It must not be used to look up a text or a
    // picture: the summary becomes NO_SUMMARY, and the thumbnail falls back to the trains image.
    const auto odd = Listed(11, "../../Secret");
    EXPECT_EQ(Manager().GetSummary(*trains, ChallengeManager::EventReward::Silver), "NEED_TRAINS_SUMMARY");
    EXPECT_EQ(Manager().GetSummary(*Listed(12, "Distance"), ChallengeManager::EventReward::Gold), "");
    EXPECT_EQ(Manager().GetSummary(*odd, ChallengeManager::EventReward::Gold), "NO_SUMMARY");
    trains->m_ChallengeSummary = "Smash trains";
    trains->m_InSingleRun = true;
    EXPECT_EQ(Manager().GetConditionalEventSummary(*trains, false),
              "Smash trains. " + Localise(LocalisationEnum::Condition_SingleRun));

    std::vector<std::string> pictures;
    // The callback writes into a local list, which has to outlive the frames run below. A null
    // picture is noted as "none", and ElementsAre also catches a callback that comes twice or not
    // at all.
    const auto collect = [&](Ref<Texture> picture) { pictures.push_back(picture ? picture->Name() : "none"); };
    Manager().GetEventChallengeThumbnail(odd, {&Manager(), collect});
    RunFrames(3);
    EXPECT_THAT(pictures, ElementsAre("EventImage_Trains"));
}

}  // namespace
}  // namespace grumm
