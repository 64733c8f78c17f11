/*
 * Runs the boards, the friends page, the reward tiles and the challenge list against a test server
 * that answers from JSON files. The fixture lists two friends and boots the game; a test then
 * submits the player's own score where it needs one, sends requests whose callbacks store the
 * answers in locals, and calls Settle before it looks at them. Going offline or failing a named
 * request shows what the callers get then. Callbacks that capture locals by reference need those
 * locals to outlive the Settle that delivers the answer.
 */
#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/config/TessNetTime.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Label.h"
#include "metagame/badges/BadgeComponent.h"
#include "metagame/challenges/ChallengeManager.h"
#include "metagame/challenges/ChallengeRewardScreen.h"
#include "metagame/leaderboards/LeaderboardHelper.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "profile/accounts/ISocialNetwork.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/localisation/LocalisationManager.h"
#include "services/online/OnlineTest.h"
#include "ui/framework/UIScreen.h"
#include "ui/screens/Message.h"
#include "ui/screens/social/FriendsLeaderboard.h"
#include "ui/screens/social/FriendsPage.h"
#include "ui/screens/social/LeaderboardTile.h"

namespace grumm {
namespace {

using Entries = LeaderboardHelper::Entries;
using ChallengeBoard = TessNetClient::GrummRumble2::EventChallengeLeaderboards::GetChallengeLeaderboardResponse;
using testing::ElementsAre;

class Leaderboards : public OnlineTest {
protected:
    void SetUp() override
    {
        // Each friend lacks a field on purpose: Pip has 12 races but no coins, Bo has coins but no
        // races. The friends page test relies on this to get one row with races to collect and one
        // without.
        server.AddFile("friends.json", R"([{"Identifier": "pip", "DisplayName": "Pip", "BestScore": 300, "Races": 12},
                                          {"Identifier": "bo", "DisplayName": "Bo", "BestScore": 900, "BestCoins": 40}])");
        Boot();
        Settle();
    }

    static std::vector<int> Scores(const Entries& entries)
    {
        std::vector<int> scores;
        for (const auto& entry : entries)
            scores.push_back(entry->Score);
        return scores;
    }

    // Posts a score for the player and waits for the server to take it, so that a board asked for
    // afterwards already holds it.
    void SubmitScore(int score)
    {
        const auto request = std::make_shared<TessNetClient::GrummRumble2::LeaderboardOverride::SubmitScore>();
        request->LeaderboardKey = "BestScore";
        request->Score = score;
        GameController::tessNetter()->Send(request);
        Settle();
    }

    static FriendsPage& Page() { return *FriendsLeaderboard::Instance()->GetComponentInChildren<FriendsPage>(); }
    static Transform& PagePart(std::string_view name) { return *Page().GetTransform().Find(name); }
    static bool Shows(std::string_view name) { return PagePart(name).GetObject().IsActiveInHierarchy(); }
    // The part's path must exist and carry a Label, since neither lookup is checked before it is
    // used.
    static std::string TextOf(std::string_view name) { return PagePart(name).GetComponent<Label>()->Text(); }
};

TEST_F(Leaderboards, TheFriendsBoardIsSortedAndEachRequestAnswersOnceEvenOffline)
{
    SubmitScore(500);
    // An answer can be empty, so the vectors keep optionals: their size tells how often a callback
    // ran, and the content whether a board came with it.
    std::vector<std::optional<Entries>> boards;
    std::vector<std::optional<LeaderboardHelper::RunCounts>> counts;
    const Ref<Component> owner = Profile();
    const auto keepBoard = [&](const std::optional<Entries>& entries) { boards.push_back(entries); };
    const auto keepCounts = [&](const std::optional<LeaderboardHelper::RunCounts>& got) { counts.push_back(got); };
    LeaderboardHelper::GetFriendsLeaderboard(true, {owner.Get(), keepBoard});
    LeaderboardHelper::GetFriendsRunCounts({owner.Get(), keepCounts});
    Settle();
    ASSERT_EQ(boards.size(), 1u);
    // The player's 500 falls between Bo's 900 and Pip's 300, which puts the entry marked IsMe at
    // index 1.
    EXPECT_THAT(Scores(*boards[0]), ElementsAre(900, 500, 300));
    EXPECT_TRUE((*boards[0])[1]->IsMe);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ((*counts[0])[0]->Count, 12);

    host.network.SetOnline(false);
    LeaderboardHelper::GetFriendsLeaderboard(true, {owner.Get(), keepBoard});
    LeaderboardHelper::GetFriendsRunCounts({owner.Get(), keepCounts});
    Settle();
    // Offline, each request still calls back exactly once more, now with an empty optional, so a
    // caller waiting for its answer is not left hanging.
    EXPECT_EQ(boards.size(), 2u);
    EXPECT_FALSE(boards[1]);
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_FALSE(counts[1]);
}

TEST_F(Leaderboards, TheMergedBoardHoldsTheBackEndsAndTheGameServicesEntries)
{
    SubmitScore(500);
    using Type = LeaderboardHelper::LeaderboardType;
    std::vector<std::pair<std::vector<int>, Type>> answers;
    const auto keep = [&](const Entries& entries, Type type) { answers.emplace_back(Scores(entries), type); };
    const Ref<Component> owner = Profile();
    LeaderboardHelper::AggregateLeaderboardsForType(LeaderboardHelper::LeaderboardScope::Friends, Type::BestScore,
                                                    {owner.Get(), keep}, 100);
    Settle();
    ASSERT_EQ(answers.size(), 1u);  // not signed in to the game service: the back end's alone
    EXPECT_THAT(answers[0].first, ElementsAre(900, 500, 300));

    QWAchievementManager::Instance()->SignIn();
    RunFrames(3);
    // 650 is held by the game service alone, so finding it in the next answer shows that both
    // sources were merged.
    QWAchievementManager::Instance()->UpdateLeaderboard("BestScore", 650);
    LeaderboardHelper::AggregateLeaderboardsForType(LeaderboardHelper::LeaderboardScope::Global, Type::BestScore,
                                                    {owner.Get(), keep}, 100);
    Settle();
    // Two sources contribute now, yet the callback has run just once more: the entries are
    // gathered first and handed over together.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_THAT(answers[1].first, ElementsAre(650, 900, 500, 300));  // in the order of the answers

    host.network.SetOnline(false);
    LeaderboardHelper::AggregateLeaderboardsForType(LeaderboardHelper::LeaderboardScope::Global, Type::BestCoins,
                                                    {owner.Get(), keep}, 100);
    Settle();
    ASSERT_EQ(answers.size(), 3u);
    // Offline, this call differs from GetFriendsLeaderboard: it hands over an empty list instead
    // of an empty optional, along with the type that was asked for.
    EXPECT_THAT(answers[2].first, testing::IsEmpty());
    EXPECT_EQ(answers[2].second, Type::BestCoins);
}

TEST_F(Leaderboards, TheFriendsPageAsksToConnectListsTheFriendsAndPaysTheirRacesOnce)
{
    SubmitScore(500);
    FriendsLeaderboard::Instance()->ShowMenu();
    RunFrames(2);
    EXPECT_TRUE(Shows("NotConnected"));
    EXPECT_FALSE(Shows("Connected"));
    EXPECT_FALSE(FriendsLeaderboard::Instance()->GetTransform().FindDescendant("Platform")->GetObject().IsActiveSelf());

    // Calls the page's handler directly, which moves it from the offer to connect to the list
    // without a real login.
    Page().OnConnected();
    Settle();
    EXPECT_TRUE(Shows("Connected"));
    EXPECT_FALSE(Shows("Loading"));
    const Transform& rows = PagePart("Connected/List/Rows");
    ASSERT_EQ(rows.ChildCount(), 3u);
    std::vector<std::string> names;
    for (const Transform& row : rows.Children())
        names.push_back(row.GetObject().Name());
    EXPECT_THAT(names, ElementsAre("LBEntry_0", "LBEntry_1", "LBEntry_2"));
    // Rows follow the scores, so 0 is Bo with 900, 1 the player with 500 and 2 Pip with 300. Both
    // lambdas look the row up on each call, so they read its present state after a collect.
    const auto row = [&](size_t i) { return rows.Child(i).GetComponent<RunCountLeaderboardTile>(); };
    const auto label = [&](size_t i, std::string_view part) {
        return rows.Child(i).FindDescendant(part)->GetComponent<Label>()->Text();
    };
    EXPECT_EQ(label(0, "Position"), "1. ");
    EXPECT_EQ(label(2, "Position"), "3. ");
    EXPECT_EQ(label(2, "Count"), Localise("Runs", 12, 50));
    // Bo's entry in the friends file has no Races, which counts as 0.
    EXPECT_EQ(label(0, "Count"), Localise("Runs", 0, 50));
    EXPECT_EQ(row(2)->CollectButton()->GetObject().Name(), "Collect_pip");
    EXPECT_EQ(row(2)->CollectButton()->GetComponent<BadgeComponent>()->BadgeIdentifier, "Collect_pip");
    EXPECT_FALSE(rows.Child(1).FindDescendant("Poke")->GetObject().IsActiveSelf());
    EXPECT_FALSE(row(1)->CollectButton()->GetObject().IsActiveSelf());  // the player's own
    EXPECT_FALSE(row(0)->CollectButton()->GetObject().IsActiveSelf());  // no races to collect

    const int coins = Profile().GetInt("Currency_Coins");
    // The first collect is refused: no coins may be paid and the button has to stay, so that the
    // player can try again.
    server.FailNext("CollectFriendRaceCount");
    row(2)->CollectButton()->OnClick();
    Settle();
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), coins);
    EXPECT_TRUE(row(2)->CollectButton()->GetObject().IsActiveSelf());

    row(2)->CollectButton()->OnClick();
    Settle();
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), coins + FriendsPage::kCoinsForRaces);
    EXPECT_FALSE(row(2)->CollectButton()->GetObject().IsActiveSelf());
    // The refused attempt was posted as well, so one failure and one success make two.
    EXPECT_EQ(TimesPosted("CollectFriendRaceCount"), 2);
}

TEST_F(Leaderboards, TheWeeksRanksComeInOrderAndAPokeIsRemembered)
{
    SubmitScore(20000);
    Shared<LeaderboardHelper::WeeklyRankedLeaderboardResponse> week;
    const Ref<Component> owner = Profile();
    LeaderboardHelper::GetRankedLeaderboard(
        true,
        {owner.Get(), [&](const Shared<LeaderboardHelper::WeeklyRankedLeaderboardResponse>& got) { week = got; }});
    Settle();
    ASSERT_TRUE(week);
    ASSERT_GE(week->Ranks.size(), 2u);
    EXPECT_EQ(week->Ranks[0]->RankIndex, 0);
    // A score of 20000 lands in the second rank, whose index is 1, and is the one entry there.
    ASSERT_EQ(week->Ranks[1]->Entries.size(), 1u);
    EXPECT_EQ(week->Ranks[1]->Entries[0]->Score, 20000);

    const auto counter = std::make_shared<LeaderboardHelper::FriendRunCounter>();
    counter->User = std::make_shared<LeaderboardTile::SocialUser>();
    counter->User->Identifier = "123";
    FriendsLeaderboard::Instance()->ShowMenu();
    RunFrames(2);
    // Read before the poke because the stored time is compared for equality; the test clock must
    // not move on between the two.
    const int64_t now = TessNetTime::UtcNow().ToEpochMilliseconds();
    Page().OnPoke(counter);
    Settle();
    // The setting's key ends in the friend's identifier, so each friend's last poke is remembered
    // separately.
    EXPECT_EQ(Profile().GetLong("LastPoke-123"), now);
    EXPECT_EQ(TimesPosted("PokeFriend"), 1);
}

TEST_F(Leaderboards, TheFriendsPageSaysWhenTheBoardCannotBeReached)
{
    FriendsLeaderboard::Instance()->ShowMenu();
    RunFrames(2);
    // The connection goes after the page has opened but before it asks for the board, so it is the
    // request that fails.
    host.network.SetOnline(false);
    Page().OnConnected();
    Settle();
    EXPECT_EQ(TextOf("Error/Title"), Localise("LeaderboardsAreUnavailable"));
    EXPECT_EQ(TextOf("Error/Message"), Localise("PleaseCheckYourConnection"));
    EXPECT_FALSE(Shows("Loading"));
    EXPECT_EQ(PagePart("Connected/List/Rows").ChildCount(), 0u);
}

TEST_F(Leaderboards, ALoggedInPlayerSharesAChallengeRewardOnce)
{
    // Marks the sign-in gift as claimed beforehand, so that the login has none left to give.
    User::Instance()->SetSettingCloud("Facebook.RewardReceived", true);
    bool loggedIn = false;
    // The login reports through a callback some frames later, so the test runs on until the flag
    // is set, with a limit of 30.
    GrummFacebookMgr::Instance()->BeginFacebookLogin([&](bool success) { loggedIn = success; });
    ASSERT_TRUE(RunUntil([&] { return loggedIn; }, 30));
    Settle();
    const auto reward = [](int value) {
        auto pays = std::make_shared<ChallengeManager::ChallengeReward>();
        pays->m_RewardType = "Coins";
        pays->m_RewardValue = value;
        return ChallengeRewardTile::DataPack{"Trains", "", pays};
    };
    // Two rewards are needed: one is shared with success, the other after the log-out.
    ChallengeRewardScreen::DisplayRewards({reward(20), reward(50)});
    RunFrames(2);
    Message::Instance()->OnTickPressed();
    RunFrames(2);
    const Transform& tiles = *UIScreen::GetPanel("Reward")->GetTransform().Find("List/Tiles");
    ASSERT_EQ(tiles.ChildCount(), 2u);
    const auto share = [&](size_t i) { return tiles.Child(i).Find("Share")->GetObject().IsActiveSelf(); };
    EXPECT_TRUE(share(0));
    EXPECT_TRUE(share(1));

    tiles.Child(0).GetComponent<ChallengeRewardTile>()->ShareAction();
    RunFrames(1);
    EXPECT_FALSE(share(0));

    ISocialNetwork::Current().LogOut();  // the network refuses the post
    tiles.Child(1).GetComponent<ChallengeRewardTile>()->ShareAction();
    RunFrames(2);
    // A refused post leaves the share button in place for another try, and the player is told why
    // nothing was posted.
    EXPECT_TRUE(share(1));
    EXPECT_EQ(UIScreen::GetLabel("ManagedLabel MessageTitle")->Text(), "Facebook");
    EXPECT_EQ(UIScreen::GetLabel("ManagedLabel MessageMessage")->Text(), "Unable to post");
}

TEST_F(Leaderboards, AFetchedChallengeKeepsWhatThePlayerReached)
{
    ChallengeManager& challenges = *ChallengeManager::Instance();
    // This is the progress the device already holds for challenge 7. The server's version below
    // says nothing of completion or collection, so simply replacing the object would lose both
    // flags and let the reward be collected again.
    const auto kept = std::make_shared<ChallengeManager::EventChallenge>();
    kept->m_ChallengeID = 7;
    kept->m_IsBronzeComplete = true;
    kept->m_BronzeReward = std::make_shared<ChallengeManager::ChallengeReward>();
    kept->m_BronzeReward->m_IsCollected = true;
    // Challenge 3 is missing from the server's list. It stands first, so that 7 is expected at
    // index 1 after the merge.
    const auto absent = std::make_shared<ChallengeManager::EventChallenge>();
    absent->m_ChallengeID = 3;
    challenges.EventChallenges = {absent, kept};
    // Doubled braces come out of the formatting as single ones; {2} puts in the same three rising
    // targets for 7 and 9.
    server.AddFile("challenges.json",
                   fmt::format(R"({{"m_Challenges": [
        {{"$classname": "{0}", "m_ChallengeID": 7, "m_ChallengeName": "Coin Rush", {2}, "m_BronzeReward": {{"$classname": "{1}", "m_RewardType": "Coins"}}}},
        {{"$classname": "{0}", "m_ChallengeID": 9, "m_ChallengeName": "Long Haul", {2}}},
        {{"$classname": "{0}", "m_ChallengeID": 11, "m_ChallengeName": "Won Already", "m_TargetValue": 0}},
        {{"m_ChallengeID": 12, "m_ChallengeName": "Of No Kind"}}]}})",
                               TessNetClient::ClassTag<ChallengeManager::EventChallenge>(),
                               TessNetClient::ClassTag<ChallengeManager::ChallengeReward>(),
                               R"("m_TargetValueBronze": 100, "m_TargetValueSilver": 200, "m_TargetValue": 300)"));
    std::vector<size_t> sizes;
    challenges.RequestEventChallenges(
        {&challenges, [&](const ChallengeManager::Challenges& list) { sizes.push_back(list.size()); }});
    Settle();
    // Of the four fetched, 11 and 12 are left out, 7 merges into the entry held and 9 is added:
    // two held plus one new make three.
    ASSERT_THAT(sizes, ElementsAre(3u));
    const auto merged = As<ChallengeManager::EventChallenge>(challenges.EventChallenges[1]);
    ASSERT_TRUE(merged && merged->m_BronzeReward);
    // The name comes from the server, while the two flags checked next come from the device's
    // copy.
    EXPECT_EQ(merged->m_ChallengeName, "Coin Rush");
    EXPECT_TRUE(merged->m_IsBronzeComplete);
    EXPECT_TRUE(merged->m_BronzeReward->m_IsCollected);
    EXPECT_EQ(challenges.EventChallenges[2]->m_ChallengeID, 9);
    // The newly fetched challenge is also written to the cached list in the settings, not just
    // held in memory.
    EXPECT_THAT(Profile().GetString("Cache_EventChallenges"), testing::HasSubstr("Long Haul"));
    // One whose target is met before it is played is left out.
    // So is one that names no class, which the game reads as none.
    ExpectErrors({"Leaving out the challenge 11: m_TargetValue is 0, but must lie in 1 to 1000000000",
                  "Leaving out the challenge without a class: it names no class that the game knows"});
}

TEST_F(Leaderboards, AChallengeThatCannotBeReadIsLeftOutAndTheRestKept)
{
    ChallengeManager& challenges = *ChallengeManager::Instance();
    // Starts from an empty list, so that the one challenge counted below must have come from the
    // server.
    challenges.EventChallenges = {};
    server.AddFile("challenges.json",
                   fmt::format(R"({{"m_Challenges": [
        {{"$classname": "{0}", "m_ChallengeID": 9, "m_ChallengeName": "Long Haul", {1}}},
        {{"$classname": "{0}", "m_ChallengeID": 10, "m_ChallengeName": "Texted", "m_TargetValue": "-5"}}]}})",
                               TessNetClient::ClassTag<ChallengeManager::EventChallenge>(),
                               R"("m_TargetValueBronze": 100, "m_TargetValueSilver": 200, "m_TargetValue": 300)"));
    challenges.RequestEventChallenges({&challenges, [](const ChallengeManager::Challenges&) {}});
    Settle();
    ASSERT_EQ(challenges.EventChallenges.size(), 1u);
    EXPECT_EQ(challenges.EventChallenges[0]->m_ChallengeID, 9);
    // One bad record gives two errors: the reader names the value it could not read, and the
    // challenge list then reports an entry without a class.
    ExpectErrors(
        {"Leaving out the record TessnetEventChallenge 10 Texted: m_TargetValue: Expected an integer in JSON, but "
         "found a string",
         "Leaving out the challenge without a class"});
}

TEST_F(Leaderboards, AChallengeBoardIsNamedByItsChallengeAlone)
{
    std::vector<bool> answers;
    const Ref<Component> owner = Profile();
    LeaderboardHelper::GetLeaderboardForChallenge(
        7,
        {owner.Get(), [&](const Shared<ChallengeBoard>& reply,
                          const Shared<TessNetError>& error) { answers.push_back(reply && !error); }},
        5);
    ChallengeManager::EventChallenge challenge;
    challenge.m_ChallengeID = 7;
    ChallengeManager::Instance()->SubmitEntryToChallengeLeaderboard(challenge, 300, true);
    Settle();
    EXPECT_THAT(answers, ElementsAre(true));
    // The fetch and the submitted score each name challenge 7 and send a null LeaderboardKey,
    // hence two of both.
    EXPECT_EQ(TimesPosted("\"ChallengeId\": 7"), 2);
    EXPECT_EQ(TimesPosted("\"LeaderboardKey\": null"), 2);
}

}  // namespace
}  // namespace grumm
