/*
 * Runs a chaser against a local server that knows two friends, Pip with 200 and Bram with 900, and
 * writes its events into one story, so that a single comparison checks both who was chased and in
 * what order. Follow installs a chaser and listens to it, and RunAt then feeds it progress while
 * the game runs and replies can arrive. The last test does without a chaser and drives the widget
 * directly.
 */
#include "game/friendchase/FriendChaser.h"

#include "engine/core/Strings.h"
#include "game/friendchase/FriendChaserController.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "support/StandInServer.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

using testing::ElementsAre;
using Challenge = TessNetClient::GrummRumble2::FriendChallenge::FriendChallenge;

class FriendChaserTest : public WorldTest {
protected:
    FriendChaserTest()
    {
        server.AddFile("friends.json", R"([{"Identifier": "b", "DisplayName": "Bram", "BestScore": 900},
                                           {"Identifier": "p", "DisplayName": "Pip", "BestScore": 200}])");
        host.SetServer(server.Url());
    }

    // Takes ownership, which destroys the chaser of an earlier call. The story is not cleared, so
    // it runs on over several chasers.
    void Follow(std::unique_ptr<FriendChaser> fresh)
    {
        chaser = std::move(fresh);
        chaser->OnShouldShowFriendChase.Subscribe(
            chaser.get(), [this](const FriendChaser::Friend& one) { story.push_back("chase " + one->DisplayName); });
        chaser->OnPassedFriend.Subscribe(
            chaser.get(), [this](const FriendChaser::Friend& one) { story.push_back("pass " + one->DisplayName); });
    }

    // Holds the same progress for 120 frames, since a request and its reply need frames to get
    // through before the chaser has anybody to chase.
    void RunAt(int score, int coins = 0)
    {
        for (int frame = 0; frame < 120; ++frame) {
            chaser->UpdateProgress(score, coins, 0);
            RunFrames();
        }
    }

    StandInServer server;
    std::unique_ptr<FriendChaser> chaser;
    std::vector<std::string> story;
};

TEST_F(FriendChaserTest, FriendsAreChasedFromTheNearest)
{
    Follow(std::make_unique<FriendChaser>());
    RunAt(50);
    // Pip is the nearest ahead: 200 - 50 = 150.
    EXPECT_EQ(chaser->DisplayableScoreDifference(), 150);
    RunAt(200);
    RunAt(1000);
    EXPECT_THAT(story, ElementsAre("chase Pip", "pass Pip", "chase Bram", "pass Bram"));
    EXPECT_FALSE(chaser->DisplayableFriendChase());
}

TEST_F(FriendChaserTest, AChallengerComesFirstAndOnTheChallengesLeaderboard)
{
    Challenge challenge;
    challenge.Challenger = std::make_shared<TessNetClient::UserAccount::Common::BasicSocialUserInformation>();
    challenge.Challenger->DisplayName = "Wren";
    challenge.LeaderboardType = "BestCoins";
    challenge.Result = 300;
    Follow(std::make_unique<FriendChallengeChaser>(challenge));

    // The challenge is about coins, so the score of 5000 has no say here: 300 - 10 = 290 are left.
    RunAt(5000, 10);
    EXPECT_EQ(chaser->DisplayableScoreDifference(), 290);
    RunAt(5000, 300);
    // Matching the 300 exactly is enough to pass. The friends that follow are measured in coins as
    // well: Bram's 900 is ahead of 300, Pip's 200 is not and he is left out.
    EXPECT_THAT(story, ElementsAre("chase Wren", "pass Wren", "chase Bram"));
}

TEST_F(FriendChaserTest, AnErrorEndsTheChaseAndAReplyMayOutliveIt)
{
    server.FailNext("GetFriendChaseStream");
    Follow(std::make_unique<FriendChaser>());
    RunAt(0);
    // The second round gives the chaser time to ask again after the error. The story must stay
    // empty all the same.
    RunAt(0);
    EXPECT_THAT(story, ElementsAre());

    Follow(std::make_unique<FriendChaser>());
    // One update starts the chase, and the chaser is destroyed before a frame has run. The two
    // seconds after it let the reply come in with nobody left to take it.
    chaser->UpdateProgress(0, 0, 0);
    chaser.reset();
    RunSeconds(2);
    EXPECT_THAT(story, ElementsAre());
}

// Friends who are not ahead of the value asked about would be passed at once and asked about again, every frame.
TEST_F(FriendChaserTest, FriendsWhoAreNotAheadEndTheChase)
{
    int asked = 0;
    // Passes each request on to the network and changes only the replies that carry friends: Bram
    // drops to 50 and Pip to 20, so at a score of 50 neither is ahead.
    host.network.AnswerWith([&](const HttpRequest& request) {
        HttpReply reply = host.network.Fetch(request).value_or(HttpReply{.status = 0});
        if (Contains(reply.body, "FriendChaseScores")) {
            ++asked;
            reply.body =
                Replace(Replace(reply.body, R"("Score": 900)", R"("Score": 50)"), R"("Score": 200)", R"("Score": 20)");
        }
        return reply;
    });
    Follow(std::make_unique<FriendChaser>());
    RunAt(50);
    RunAt(60);
    // One request in 240 frames, although the score rises from 50 to 60 halfway.
    EXPECT_EQ(asked, 1);
    EXPECT_THAT(story, ElementsAre());
}

TEST_F(FriendChaserTest, TheWidgetStaysWithinItsBounds)
{
    const Ref<SceneObject> object = Spawn(R"(
components: {FriendChaserController: {m_Score: Score, m_ProgressBar: Bar}}
children: {Score: {components: {Label: {}}}, Bar: {components: {Sprite: {}}}})");
    FriendChaserController& widget = *object->GetComponent<FriendChaserController>();
    const Label& label = *object->GetComponentInChildren<Label>();
    const Sprite& bar = *object->GetComponentInChildren<Sprite>();

    widget.Init(400, 0);
    EXPECT_EQ(label.Text(), "400");
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.274f);
    // 50 past the target: the label stops at 0 instead of showing -50, and the bar stops at full.
    widget.SetProgress(450);
    EXPECT_EQ(label.Text(), "0");
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1);
}

}  // namespace
}  // namespace grumm
