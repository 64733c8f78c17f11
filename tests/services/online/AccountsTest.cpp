/*
 * Takes the Facebook login, logout and change of account through their good and bad ends, against
 * a test server that can fail a named request, and then checks the offline parts: profile
 * pictures, deep links and the rating prompt. A login answers through a callback, so the tests
 * start it, run frames until the callback or a message box comes, press a button if there is one,
 * and then compare preferences, posted requests and errors. Two stored ids decide much of this:
 * FacebookUserId for the linked account, and PreviousFacebookUserId for the one that the device's
 * data belonged to.
 */
#include "TessNet/model/Messages.h"
#include "engine/device/Prefs.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Picture.h"
#include "profile/accounts/FacebookLoginManager.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "profile/accounts/ISocialNetwork.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/metrics/AnalyticsSink.h"
#include "services/online/OnlineTest.h"
#include "ui/screens/Message.h"
#include "ui/screens/UI.h"
#include "ui/screens/service/RateMeScreen.h"

namespace grumm {
namespace {

using Accounts = OnlineTest;
using testing::ElementsAre;
using Offline = GameTest;

bool IsWaitShown()
{
    return UI::Instance()->GetPanel("Wait")->GetObject().IsActiveSelf();
}

// The parameters of the "Facebook" events that reached the analytics, in order: "Login", "Logged In", ...
std::vector<std::string> FacebookEvents()
{
    std::vector<std::string> events;
    for (const AnalyticsSink::CustomEvent& event : AnalyticsSink::Recent())
        if (event.name == "Facebook")
            for (const auto& [parameter, value] : event.parameters)
                events.push_back(parameter);
    return events;
}

TEST_F(Accounts, LoginsRunInTurnAndOnlyTheFirstSubmitsTheBestScore)
{
    Boot();
    User::Instance()->SetSettingCloud("Facebook.RewardReceived", true);  // the gift is not what is tested here
    User::Instance()->SetSettingCloud("BestScore", 1234);
    // The number tells which login answered and its sign whether it succeeded, so one comparison
    // covers both the order and the outcome.
    std::vector<int> finished;
    GrummFacebookMgr& social = *GrummFacebookMgr::Instance();
    social.BeginFacebookLogin([&](bool success) { finished.push_back(success ? 1 : -1); });
    // This is asked for while the first login is still under way, so it has to wait its turn and
    // must not be dropped or overtake.
    social.BeginFacebookLogin([&](bool success) { finished.push_back(success ? 2 : -2); });
    ASSERT_TRUE(RunUntil([&] { return finished.size() == 2; }, 30));
    EXPECT_EQ(finished, (std::vector{1, 2}));
    // Requests may still follow the callbacks, so they are given time to go out before they are
    // counted.
    Settle();

    EXPECT_TRUE(social.IsLoggedIn());
    EXPECT_TRUE(social.HasFBLoggedInEver());
    EXPECT_EQ(Prefs::GetString("FacebookUserId"), "miner");
    EXPECT_EQ(TimesPosted("ConnectFacebook"), 2);
    EXPECT_EQ(TimesPosted("SubmitScore"), 1);
    EXPECT_EQ(TimesPosted("GetActiveBulletins"), 2);  // after each login

    std::optional<bool> loggedOut;
    social.DisconnectFacebook([&](bool success) { loggedOut = success; });
    ASSERT_TRUE(RunUntil([&] { return loggedOut.has_value(); }));
    EXPECT_TRUE(*loggedOut);
    EXPECT_FALSE(social.IsLoggedIn());
    // A logout writes "none" and does not delete the key, so code that reads it must take both as
    // no account. The old id moves to the other key, where the next login can compare it.
    EXPECT_EQ(Prefs::GetString("FacebookUserId"), "none");
    EXPECT_EQ(Prefs::GetString("PreviousFacebookUserId"), "miner");
}

TEST_F(Accounts, ALinkThatFailsOrIsAnsweredWithAnythingElseEndsInAnErrorBox)
{
    Boot();
    User::Instance()->SetSettingCloud("Facebook.RewardReceived", true);  // the gift is not what is tested here
    // The second failure is a reply that arrives but is of another class than the link expects,
    // which must count as a failure too.
    for (const std::string& failure : {std::string(), TessNetClient::ClassTag<TessNetClient::VoidResponse>()}) {
        server.FailNext("ConnectFacebook", failure);
        std::optional<bool> outcome;
        GrummFacebookMgr::Instance()->BeginFacebookLogin([&](bool success) { outcome = success; });
        ASSERT_TRUE(RunUntil([] { return Message::Instance()->IsScreenActive(); })) << failure;
        RunFrames(2);
        EXPECT_FALSE(IsWaitShown()) << "it would cover the box";
        // The caller is not told until the player has closed the box, so whatever it does next
        // cannot run beneath it.
        EXPECT_FALSE(outcome.has_value());
        Message::Instance()->OnTickPressed();
        ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }));
        EXPECT_FALSE(*outcome) << failure;
        // The id is stored after the link succeeds; were it written earlier, a failed login would
        // leave an account that the server never linked.
        EXPECT_FALSE(Prefs::Has("FacebookUserId")) << failure;
        EXPECT_FALSE(GrummFacebookMgr::Instance()->IsLoggedIn());
    }
    std::optional<bool> outcome;
    // No failure is set for this login: each FailNext above was used up by one request.
    GrummFacebookMgr::Instance()->BeginFacebookLogin([&](bool success) { outcome = success; });
    ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome) << "a failure leaves the next login free to succeed";
}

TEST_F(Accounts, ADeclinedChangeOfAccountLogsOutAndTouchesNothing)
{
    Boot();
    // The login gives "miner", so another id here makes it a change of account, which needs the
    // player's consent before data is replaced.
    Prefs::SetString("PreviousFacebookUserId", "pip");
    User::Instance()->SetSettingCloud("BestScore", 77);
    std::optional<bool> outcome;
    GrummFacebookMgr::Instance()->BeginFacebookLogin([&](bool success) { outcome = success; });
    ASSERT_TRUE(RunUntil([] { return Message::Instance()->IsScreenActive(); }));
    Message::Instance()->OnCrossPressed();
    ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(*outcome);
    // Both layers must be logged out: the network's own session, opened before the question was
    // asked, and the game's manager.
    EXPECT_FALSE(ISocialNetwork::Current().IsLoggedIn());
    EXPECT_FALSE(GrummFacebookMgr::Instance()->IsLoggedIn());
    EXPECT_EQ(User::Instance()->BestScore(), 77);
    // The question comes before the link, so a refusal leaves nothing to undo on the server.
    EXPECT_EQ(TimesPosted("ConnectFacebook"), 0);
}

// The link fails while the device's data waits to be replaced by the other account's: the switch ends with its error,
// the synchronising screen gives way, and the device plays on with the data it had.
TEST_F(Accounts, AChangeOfAccountWhoseLinkFailsEndsWithAnErrorAndPlaysOn)
{
    Boot();
    Prefs::SetString("PreviousFacebookUserId", "pip");
    User::Instance()->SetSettingCloud("BestScore", 77);
    Settle();
    std::optional<bool> outcome;
    GrummFacebookMgr::Instance()->BeginFacebookLogin([&](bool success) { outcome = success; });
    ASSERT_TRUE(RunUntil([] { return Message::Instance()->IsScreenActive(); }));
    // The failure is set once the question is up, so it meets the link that follows the player's
    // consent.
    server.FailNext("ConnectFacebook");
    Message::Instance()->OnTickPressed();
    int boxes = 0;  // the social manager's and the operation's
    // The limit of five ends the loop if boxes keep coming back, and the check on their number
    // then fails in place of a test that never ends.
    while (!outcome && boxes < 5) {
        // The switch may end with or without another box, so either one has to end the wait.
        ASSERT_TRUE(RunUntil([&] { return outcome || Message::Instance()->IsScreenActive(); }, 20));
        if (Message::Instance()->IsScreenActive()) {
            ++boxes;
            // The synchronising screen must still be there while the box is open, since it gives
            // way once the error is closed.
            EXPECT_EQ(Game().state(), State::CloudSyncing);
            RunFrames(2);
            Message::Instance()->OnTickPressed();
        }
    }
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(*outcome);
    EXPECT_EQ(boxes, 1) << "the operation's box replaces the social manager's, which says the same";
    Await(State::MainMenu, 5);
    EXPECT_EQ(User::Instance()->BestScore(), 77);
    EXPECT_FALSE(GrummFacebookMgr::Instance()->IsLoggedIn());
    EXPECT_FALSE(IsWaitShown());
    // Until its first synchronisation, the new account's document has no local state, and the game's writes say so.
    std::vector<std::string> errors = TakeErrors();
    // How many of these lines appear is not fixed here, so they go before the exact comparison,
    // which still catches any other error.
    std::erase_if(errors, [](const std::string& line) { return Contains(line, "Local document not ready"); });
    EXPECT_THAT(errors, ElementsAre(testing::HasSubstr("Attempted reset operation failed")));
    EXPECT_EQ(FacebookEvents(), (std::vector<std::string>{"Login", "Failed Login"}));
}

TEST_F(Accounts, ALogoutThatFailsKeepsTheAccountAndSaysSo)
{
    Boot();
    User::Instance()->SetSettingCloud("Facebook.RewardReceived", true);  // the gift is not what is tested here
    std::optional<bool> outcome;
    GrummFacebookMgr::Instance()->BeginFacebookLogin([&](bool success) { outcome = success; });
    ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }, 30));
    Settle();
    // This comes after the login has settled, so the failure meets the logout and the account is
    // truly linked by then.
    server.FailNext("DisconnectFacebook");
    std::optional<bool> loggedOut;
    GrummFacebookMgr::Instance()->DisconnectFacebook([&](bool success) { loggedOut = success; });
    ASSERT_TRUE(RunUntil([&] { return loggedOut.has_value(); }));
    EXPECT_FALSE(*loggedOut);
    EXPECT_TRUE(GrummFacebookMgr::Instance()->IsLoggedIn());
    EXPECT_EQ(Prefs::GetString("FacebookUserId"), "miner");
    ExpectErrors({"[Facebook] Failed to log out with error: "});
    // "Logout" is recorded for the attempt, so the event alone does not show that the account was
    // left.
    EXPECT_EQ(FacebookEvents(), (std::vector<std::string>{"Login", "Logged In", "First Connect", "Logout"}));
}

TEST_F(Offline, WithoutAServerTheLoginIsLeftOutOrFailsPolitely)
{
    Boot();
    EXPECT_FALSE(GrummFacebookMgr::IsAvailable());
    std::optional<bool> outcome;
    // The login is started although IsAvailable is false, to show that a caller that does not ask
    // first still gets a box and then an answer of false, and is not left waiting.
    GrummFacebookMgr::Instance()->BeginFacebookLogin([&](bool success) { outcome = success; });
    ASSERT_TRUE(RunUntil([] { return Message::Instance()->IsScreenActive(); }));
    Message::Instance()->OnTickPressed();
    ASSERT_TRUE(RunUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(*outcome);
    EXPECT_EQ(Game().state(), State::MainMenu);
    EXPECT_FALSE(IsWaitShown());
}

TEST_F(Offline, TheLinkedAccountAndTheDownloadedPicturesAreKnownByName)
{
    Boot();
    // An absent key, an empty id and "none", which a logout leaves, must all read as no account.
    // The null pointer stands for the absent key, so it is tested before it is stored or printed.
    for (const auto& [stored, expected] :
         {std::pair<const char*, bool>{nullptr, false}, {"", false}, {"none", false}, {"pip", true}}) {
        if (stored)
            Prefs::SetString("FacebookUserId", stored);
        else
            Prefs::Delete("FacebookUserId");
        EXPECT_EQ(FacebookLoginManager::HasFacebookAccount(), expected) << (stored ? stored : "absent");
    }

    // Only a web address is fetched, and only a picture of a profile picture's size is decoded, however small the
    // file of a larger one.
    host.network.AnswerWith([](const HttpRequest& request) {
        // The wide picture is 1025 by 1 pixels, one beyond the permitted side, though its file is
        // tiny; this shows that the size in pixels is checked and not the size of the file.
        const int side = request.url.ends_with("/wide.png") ? FacebookLoginManager::kProfilePictureSide + 1 : 64;
        return HttpReply{.body = Image(side, 1).EncodePng()};
    });
    // The network would answer the file address with a sound picture of 64 by 1 too, so an empty
    // widget shows that the address itself was refused.
    for (const auto& [url, shown] : {std::pair("file:///etc/passwd", false),
                                     {"http://pictures.example/wide.png", false},
                                     {"http://pictures.example/pip.png", true}}) {
        const Ref<Picture> picture = SpawnWith<Picture>();
        Routine fetch = FacebookLoginManager::LoadSocialNetworkProfilePictureAsync(url, picture);
        // Nothing else drives the routine here, so it is stepped by hand, with a frame between
        // steps for the reply to arrive.
        while (fetch.Step())
            RunFrames(1);
        EXPECT_EQ(bool(picture->GetTexture()), shown) << url;
    }
    EXPECT_TRUE(Logged("error: 1025 by 1 pixels is too large"));

    const Ref<Picture> widget = SpawnWith<Picture>();

    for (const auto& [name, deleted] : {std::pair("_ProfilePic_12345/picture", true), {"Logo", false}}) {
        const Ref<Texture> texture = CreateAsset<Texture>(2, 2);
        texture->SetName(name);
        widget->SetTexture(texture);
        FacebookLoginManager::DeleteProfielPicture(widget);
        // The texture's name decides: a downloaded picture is destroyed, so that even this second
        // reference reads as empty, while a picture of the game's own stays in place and alive.
        EXPECT_EQ(!texture, deleted) << name;
        EXPECT_EQ(!widget->GetTexture(), deleted) << name;
    }
}

// The metrics' check waits for the social network, then asks it for both kinds of link, which the log shows.
TEST_F(Offline, TheDeepLinkCheckAsksTheSocialNetworkOnceItIsReady)
{
    Boot();
    const Ref<FacebookLoginManager> manager = GrummFacebookMgr::Instance()->LoginManager();
    ASSERT_TRUE(FacebookLoginManager::IsInitialized());
    Routine check = MetricsManager::_FacebookDeepLinkCheck(Ref<IDeepLinkSource>(manager.Get()));
    while (check.Step())
        RunFrames(1);
    EXPECT_TRUE(Logged("_DeferredAppLinkCallback: Error = "));
    EXPECT_TRUE(Logged("_AppLinkCallback: Error = "));
}

TEST_F(Offline, TheRatingIsAskedForOnEverySixthVisitUntilAnswered)
{
    struct Case {
        int stored;  // below 0: damaged
        bool rated;
        int visits;
        int prompts;
        int count;
    };
    // Five visits from 0 leave the count at 5, and the sixth asks and sets it back to 0. A stored
    // -3 must count as 0: counted on from -3, six visits would reach 3 and never ask. A stored 5
    // asks on the next visit, but once the game is rated the count stays at 5 however many visits
    // follow.
    const std::vector<Case> cases{
        {0, false, 5, 0, 5}, {0, false, 6, 1, 0}, {-3, false, 6, 1, 0}, {5, false, 1, 1, 0}, {5, true, 7, 0, 5}};
    for (const Case& each : cases) {
        Prefs::Set(keys::kAppRunCount, each.stored);
        Prefs::Set(keys::kHasRatedApp, each.rated ? 1 : 0);
        int prompts = 0;
        for (int visit = 0; visit < each.visits; ++visit)
            RateThisApp::OpenOrResume([&] { ++prompts; });
        EXPECT_EQ(prompts, each.prompts) << each.stored << " after " << each.visits;
        EXPECT_EQ(Prefs::Get(keys::kAppRunCount), each.count) << each.stored << " after " << each.visits;
    }
    Prefs::Delete(keys::kAppRunCount);
    Prefs::Set(keys::kHasRatedApp, 0);
    // An absent count starts from 0, so this is the first visit and the empty callback is not
    // called.
    RateThisApp::OpenOrResume({});
    EXPECT_EQ(Prefs::Get(keys::kAppRunCount), 1);
}

}  // namespace
}  // namespace grumm
