/*
 * Runs the game's client against a server program and checks both the typed replies and the raw
 * HTTP traffic. The fixture routes the client's requests through a recorder to the server; tests
 * send typed requests, wait for the traffic to end and then read the answer. Some tests also call
 * the server directly, to give it files, move its clock or send what the client would not. Player
 * identity, session and document state carry over from step to step within a test, so the order of
 * the calls matters.
 */
#include "TessNet/caches/CacheManager.h"
#include "TessNet/caches/StoreDataCacheManager.h"
#include "TessNet/client/AnonymousIdentifierManager.h"
#include "TessNet/client/ConnectivityMonitor.h"
#include "TessNet/client/TessNetterManager.h"
#include "TessNet/config/TessNetTime.h"
#include "TessNet/transport/TessNetWWWSpool.h"
#include "TessNet/wire/Bulletin/Core.h"
#include "TessNet/wire/CloudDocument/Core.h"
#include "TessNet/wire/Facebook/SignIn.h"
#include "TessNet/wire/GrummRumble2/DailyChallenge.h"
#include "TessNet/wire/GrummRumble2/FriendChallenge.h"
#include "TessNet/wire/GrummRumble2/FriendChase.h"
#include "base/prefs/DefaultPrefsAdaptor.h"
#include "server/authoring/EditorTools.h"
#include "support/StandInServer.h"
#include "support/WorldTest.h"

// The real client against the real program, over HTTP.
namespace grumm {
namespace {

using namespace TessNetClient::CloudDocument::Core;
using namespace TessNetClient::GrummRumble2;
using TessNetClient::WireMap;
using testing::ElementsAre;
using testing::HasSubstr;

// GoogleTest builds a new fixture for each test, so the recorded traffic starts out empty each
// time.
class Server : public WorldTest {
protected:
    Server()
    {
        host.SetServer(server.Url());
        // Stands between the client and the network: notes the request, passes it on for real and
        // keeps the reply. A fetch that yields no reply at all becomes status 0, which is how a
        // dead address looks to the client.
        host.network.AnswerWith([this](const HttpRequest& request) {
            transfers.push_back(request);
            lastReply = host.network.Fetch(request).value_or(HttpReply{.status = 0});
            return lastReply;
        });
        sender = TessNetterManager::Instance()->GetTessNetter("Default");
    }

    // Call this after anything that makes the client talk, before reading results. It returns void
    // because ASSERT_TRUE needs that; a timeout ends this function and marks the test failed, but
    // the caller runs on.
    void Settle()
    {
        // Frames run first so that requests just queued can reach the spool; a count of zero
        // before that would say nothing.
        RunFrames();
        ASSERT_TRUE(RunUntil([] { return TessNetWWWSpool::Count() == 0; }));
    }

    // The request is shared with the sender, which leaves the answer in it. The same object comes
    // back once traffic has settled, so callers can ask it for either a response or an error.
    template <class Request>
    Shared<Request> Send(Request request)
    {
        const auto sent = std::make_shared<Request>(std::move(request));
        sender->Send(sent);
        Settle();
        return sent;
    }

    // For calls that must succeed: an answer of another type throws with the server's last body in
    // the message. Use Send where an error is the expected outcome. The reply is returned as a
    // copy, so later requests do not disturb it.
    template <class Reply, class Request>
    Reply Ask(Request request)
    {
        const Shared<Reply> reply = Send(std::move(request))->template ResponseAs<Reply>();
        if (!reply)
            throw std::runtime_error("The server answered " + lastReply.body);
        return *reply;
    }

    // Reads, writes and timestamp queries all get the same document name here, so within a test
    // they meet on one document per player.
    template <class Request>
    static Request About()
    {
        Request request;
        request.Name = "UserBase";
        return request;
    }

    // The base is the timestamp of the document that the new content builds on. The default of -1
    // serves where the player has nothing stored yet; to replace a document, pass the timestamp
    // its upload returned.
    static SetDocument Upload(WireMap content, int64_t base = -1)
    {
        const auto document = std::make_shared<CloudDocument>();
        document->Content = std::make_shared<WireMap>(std::move(content));
        auto request = About<SetDocument>();
        request.Timestamp = base;
        request.Content = document;
        return request;
    }

    // Throws through Ask if the player has no document; send GetDocument directly to test for
    // that.
    WireMap Download() { return *Ask<GetDocumentResponse>(About<GetDocument>()).Document->Content; }

    // A link request with a token that the stand-in's social login gave for the account.
    TessNetClient::Facebook::SignIn::ConnectFacebook SocialLogin(const std::string& account)
    {
        const Json reply = Json::Parse(server.Fetch("/social/login", account).body).value_or(Json());
        return TessNetClient::Facebook::SignIn::ConnectFacebook(reply["UserId"].AsString(), reply["Token"].AsString());
    }

    // Logging out leaves the client with a fresh anonymous identity, while the server keeps what
    // the former player stored. Save the old identifier beforehand if the test needs it.
    void BecomeAnotherPlayer()
    {
        AnonymousIdentifierManager::OnSocialNetworkLogout();
        Settle();
    }

    // The answer is not checked here, so a refused score shows only on a board read later.
    void Submit(int score)
    {
        LeaderboardOverride::SubmitScore request;
        request.LeaderboardKey = "BestScore";
        request.Score = score;
        Send(request);
    }

    // The buffer is the number of rows wanted on either side of the player: 1 gives up to three
    // rows, and 10000 is ample for a whole board in these tests.
    template <class Request>
    static Request Board(int buffer)
    {
        Request request;
        request.LeaderboardKey = "BestScore";
        request.UserBuffer = buffer;
        return request;
    }

    static std::vector<std::string> Names(const auto& rows)
    {
        std::vector<std::string> names;
        for (const auto& row : rows)
            names.push_back(row->User->DisplayName);
        return names;
    }

    // Keeps the order of the reply, so that ElementsAre checks the ranking as well as the scores.
    static std::vector<int> Scores(const auto& rows)
    {
        std::vector<int> scores;
        for (const auto& row : rows)
            scores.push_back(row->Score);
        return scores;
    }

    StandInServer server;
    Ref<AuthenticatedTessNetter> sender;
    // Counts HTTP requests, not messages: a batch travels as one, and sign-ins and retries add
    // their own. Clear it after settling when a test counts.
    std::vector<HttpRequest> transfers;
    // Overwritten by every transfer, so it has to be read before the next request is sent.
    HttpReply lastReply;
    // Mixes an int, an int64_t and a text of 50,000 characters, so comparing a download with it
    // covers numbers of both widths and a large body.
    const WireMap kSave{{"Coins", 250}, {"Since", int64_t{7}}, {"Long", std::string(50'000, 'x')}};
    // The server's clock is expected to start at this moment too, as the first test's timestamps
    // show.
    const int64_t kStart = VirtualClock::DefaultDate().ToEpochMilliseconds();
};

TEST_F(Server, AnswersABatchInOrderAfterOneSignIn)
{
    // Lets the traffic of starting up finish, so that the count below covers the batch alone.
    Settle();
    transfers.clear();
    // The same question stands before and after the upload. It must fail the first time and give
    // the new timestamp the second, which proves that the batch is worked through in order.
    const auto missing = std::make_shared<GetTimestamp>(About<GetTimestamp>());
    const auto upload = std::make_shared<SetDocument>(Upload(kSave));
    const auto stamp = std::make_shared<GetTimestamp>(About<GetTimestamp>());
    sender->Send({missing, upload, stamp});
    Settle();

    EXPECT_EQ(transfers.size(), 3u);
    EXPECT_TRUE(missing->ErrorAs<NoSuchDocumentError>());
    EXPECT_EQ(upload->ResponseAs<TimestampResponse>()->Timestamp, kStart);
    EXPECT_EQ(stamp->ResponseAs<TimestampResponse>()->Timestamp, kStart);
    EXPECT_EQ(sender->RequiredClientVersion(), "0");
}

TEST_F(Server, AStaleUploadMeetsTheDocumentThatWon)
{
    // With nothing stored there is nothing to conflict with, so even a base that never existed is
    // accepted.
    const int64_t first = Ask<TimestampResponse>(Upload({{"Coins", 1}}, 12345)).Timestamp;
    // The test does not move the clock between the uploads, yet the second timestamp has to be
    // greater, or a stale base could not be told from a current one.
    EXPECT_GT(Ask<TimestampResponse>(Upload(kSave, first)).Timestamp, first);
    // This builds on the first upload, which the second has replaced. The error brings the winning
    // content along, so the client can merge without another download.
    const auto conflict = Send(Upload({{"Coins", 2}}, first))->ErrorAs<DocumentConflictError>();
    ASSERT_TRUE(conflict);
    EXPECT_TRUE(*conflict->Document->Content == kSave);
}

TEST_F(Server, ADocumentOutlastsAnExpiredSignInAndARestart)
{
    Send(Upload(kSave));
    // A copy, because the client replaces its session when it signs in again.
    const std::string session = sender->Session->SessionId;
    server.ExpireSessions();
    // The client has to notice the expired session, sign in anew and repeat the request without
    // help from the caller.
    EXPECT_TRUE(Download() == kSave);
    EXPECT_NE(sender->Session->SessionId, session);
    server.Restart();
    EXPECT_TRUE(Download() == kSave);
}

TEST_F(Server, OnlyALinkedAccountLeadsToAnotherPlayersDocument)
{
    using namespace TessNetClient::Facebook::SignIn;
    Send(Upload(kSave));
    EXPECT_TRUE(Send(ConnectFacebook("pip", "made-up"))->ErrorAs<FacebookRequiresLogin>());
    // The token is genuine but was given to tom, so it must not link pip.
    EXPECT_TRUE(Send(ConnectFacebook("pip", SocialLogin("tom").AccessToken))->ErrorAs<FacebookRequiresLogin>());
    // The first link ties the account to whoever is playing, so the identifier returned is the
    // player's own.
    EXPECT_EQ(Ask<ConnectFacebookResponse>(SocialLogin("pip")).ExistingIdentifier,
              AnonymousIdentifierManager::AnonymousIdentifier());
    BecomeAnotherPlayer();
    EXPECT_TRUE(Send(About<GetDocument>())->ErrorAs<NoSuchDocumentError>());
    // The second player gets a document of their own, so the download below shows whose document
    // is read after the login, not just that one exists.
    Send(Upload({{"Coins", 1}}));

    // The account is already linked, so the reply names the first player, and logging in with that
    // identifier turns the client back into them.
    AnonymousIdentifierManager::OnSocialNetworkLogin(
        Ask<ConnectFacebookResponse>(SocialLogin("pip")).ExistingIdentifier);
    Settle();
    EXPECT_TRUE(Download() == kSave);
    // Refused names: empty, with a space, with path characters, and one of 33 characters.
    for (const char* account : {"", "a b", "../x", "123456789012345678901234567890123"})
        EXPECT_EQ(server.Fetch("/social/login", account).status, 400) << account;
}

TEST_F(Server, TheClientFailsOverFromDeadNodes)
{
    Settle();
    transfers.clear();
    // The first address has no server listening, the second reaches the server at a path that is
    // no endpoint, and only the third works.
    sender->endPointUrls = {"127.0.0.1:1", server.Url() + "/gone", server.Url()};
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Send(DailyChallenge::DailyChallengeRequest())->tessnetResponse);
    // Eight requests that all went straight to the live node would make exactly eight transfers;
    // any more shows that a dead one was tried and passed over.
    EXPECT_GT(transfers.size(), 8u);
}

TEST_F(Server, AScrambledRequestGetsAScrambledReply)
{
    TessNetterManager::Instance()->SetUsingEncryption(true);
    Send(Upload(kSave));
    EXPECT_TRUE(Download() == kSave);
    EXPECT_TRUE(FindHeader(lastReply.headers, "OBFUSC"));
    // The save has a key of this name, so finding it in the body would mean that the reply went
    // out in plain text.
    EXPECT_THAT(lastReply.body, testing::Not(HasSubstr("Coins")));
}

TEST_F(Server, ItsClockCorrectsTheGamesAcrossARestart)
{
    // An hour ahead, in milliseconds. It is set before the client settles, so that its first
    // exchange already sees the shifted clock.
    server.SetClock(kStart + 3'600'000);
    Settle();
    EXPECT_TRUE(ConnectivityMonitor::Primary()->CurrentlyOnline());
    // This restarts the game, not the server, so the correction has to come through the game's own
    // restart.
    Restart();
    EXPECT_NEAR((TessNetTime::UtcNow() - DateTime::UtcNow()).TotalSeconds(), 3600, 1);
}

TEST_F(Server, FailsOneCallWhenToldTo)
{
    server.FailNext("SetDocument", TessNetClient::ClassTag<IncompatibleClientError>());
    EXPECT_TRUE(Send(Upload(kSave))->ErrorAs<IncompatibleClientError>());
    // The same upload succeeds now, since the order to fail is used up by one call.
    EXPECT_TRUE(Send(Upload(kSave))->tessnetResponse);
}

TEST_F(Server, RefusesMalformedRequestsAndStaysUp)
{
    // An empty body, a list that is a number, and brackets nested 100,000 deep, which a parser
    // that recurses without a limit would not survive.
    for (const std::string& body : {std::string(), std::string("{\"r\": 1}"), std::string(100'000, '[')})
        EXPECT_EQ(server.Fetch("/api", body).status, 400);
    EXPECT_EQ(server.Fetch("/api", "{\"r\": []}", {{"obfusc", "Zno"}}).status, 400);
    EXPECT_EQ(server.Fetch("/control/clock", "soon").status, 400);

    // Static documents are read from the static directory, so the name "../friends" below would
    // lead to this file. Because the file exists, the error is a refusal and not merely a failed
    // lookup.
    server.AddFile("friends.json", "{}");
    const HttpReply reply =
        server.Fetch("/api", R"({"r": [7, {}, {"$classname": "TessNetClient.Session.Simple.SimpleSignIn",
        "Identifier": 1}, {"$classname": "TessNetClient.StaticDataAPI.Core.GetStaticDataRequest", "DocumentName": "../friends"}]})");
    const Json errors = Json::Parse(reply.body).value()["r"];
    // Each of the four bad entries gets an error in its own place; one of them does not spoil the
    // whole batch.
    ASSERT_EQ(errors.Size(), 4u);
    for (const Json& error : errors.AsArray())
        EXPECT_EQ(error["$classname"].AsString(), "TessNetClient.TessNetError");
    EXPECT_TRUE(Send(Upload(kSave))->tessnetResponse);
}

TEST_F(Server, ServesBundlesAndNothingAboveThem)
{
    server.AddFile("bundles/caves", "zip");
    EXPECT_EQ(server.Fetch("/1/caves").body, "zip");
    EXPECT_EQ(server.Fetch("/1//caves").body, "zip");
    // The escapes decode to ../server.sqlite, one level above the bundles, and must be answered
    // just like a bundle that does not exist.
    for (const char* path : {"/1/none", "/1/%2e%2e/server.sqlite", "/1/..%2fserver.sqlite"})
        EXPECT_EQ(server.Fetch(path).status, 404) << path;
}

TEST_F(Server, ServesWhatShipsUntilItsFilesSayOtherwise)
{
    const auto store = std::make_shared<DefaultPrefsAdaptor>();
    // Filled by the callback only, so an empty value after a refresh means that the server had
    // nothing newer to deliver.
    std::optional<Json> news;
    // The store is asked last, so lastReply shows how far that exchange went. Settling in here
    // also lets the callback run while the locals it refers to are alive.
    const auto refresh = [&] {
        CacheManager::Instance()->UpdateStaticData(*sender, store, "GenericConfiguration",
                                                   [&](const CacheMetaData&, const auto& data) { news = data; });
        StoreDataCacheManager::GetCachedStoreData(sender, [](const auto&) {});
        Settle();
    };
    Settle();
    refresh();
    EXPECT_FALSE(news);
    // The exchange stops at the version: with no newer revision the client does not ask for the
    // store itself.
    EXPECT_THAT(lastReply.body, HasSubstr("GetStoreDataVersionResponse"));

    server.AddFile("static/GenericConfiguration.json",
                   R"({"$timestamp": 4102444800000, "_StaticDataVersion": 1, "A": 2})");
    server.AddFile("store-version.json", R"({"RevisionNumber": 100000})");
    refresh();
    // The timestamp decides whether the file is news but is not part of the content handed over.
    EXPECT_EQ(news.value().Dump(), R"({"_StaticDataVersion":1,"A":2})");
    // The higher revision makes the client go on from the version to the store fronts.
    EXPECT_THAT(lastReply.body, HasSubstr("GetStoreFrontsResponse"));
}

TEST_F(Server, BulletinsAndTheDailyWordFollowItsClock)
{
    using namespace TessNetClient::Bulletin::Core;
    server.AddFile("bulletins.json", fmt::format(R"([{{"$classname": "{}", "EndTimestamp": {}}}])",
                                                 TessNetClient::ClassTag<GlobalBulletin>(), kStart + 1));
    EXPECT_EQ(Ask<GetActiveBulletinsResponse>(GetActiveBulletins()).Bulletins.size(), 1u);
    DailyChallenge::DailyChallengeRequest request;
    // The clock starts at noon, so thirteen hours ahead it is 01:00 on the next day: the day of
    // the year is one higher and 23 hours remain.
    request.TimeZoneOffset = 13 * 3'600'000;
    const auto word = Ask<DailyChallenge::DailyChallengeResponse>(request);
    EXPECT_EQ(word.DayOfYear, VirtualClock::DefaultDate().DayOfYear() + 1);
    EXPECT_EQ(word.SecondsRemaining, 23 * 3600);

    // The end is exclusive: the bulletin runs until kStart + 1 and is gone at that very
    // millisecond.
    server.SetClock(kStart + 1);
    EXPECT_TRUE(Ask<GetActiveBulletinsResponse>(GetActiveBulletins()).Bulletins.empty());
}

TEST_F(Server, LeaderboardsKeepEachPlayersBestAndTheirSecret)
{
    using namespace TessNetClient::Leaderboards::Standard;
    server.AddFile("friends.json", R"([{"BestScore": 20000}, {"BestScore": 5}])");
    Submit(900);
    const std::string rival = AnonymousIdentifierManager::AnonymousIdentifier();
    BecomeAnotherPlayer();
    Submit(300);
    // A lower score after a better one must leave the 300 standing.
    Submit(100);

    // The full order is 20000, 900, 300, 5. One row either side of the player gives the three
    // expected, and the position is still counted from the top, so it is 3.
    const auto around = Ask<GetLeaderboardResponse>(Board<GetLeaderboard>(1));
    EXPECT_THAT(Scores(around.Entries), ElementsAre(900, 300, 5));
    EXPECT_EQ(around.PersonalPositionEstimate, 3);
    EXPECT_THAT(lastReply.body, testing::Not(HasSubstr(rival)));
    // The 900 is missing here because its player is not a friend.
    EXPECT_THAT(Scores(Ask<GetLeaderboardResponse>(Board<LeaderboardOverride::GetFriendLeaderboard>(10000)).Entries),
                ElementsAre(20000, 300, 5));
    // A buffer of 5 would span all four scores, so it is the rank that sets the 20000 apart.
    const auto week =
        Ask<LeaderboardOverride::WeeklyRankedLeaderboardResponse>(Board<LeaderboardOverride::GetRankedLeaderboard>(5));
    EXPECT_THAT(Scores(week.Ranks[0]->Entries), ElementsAre(900, 300, 5));
    EXPECT_THAT(Scores(week.Ranks[1]->Entries), ElementsAre(20000));
}

TEST_F(Server, FriendsAreChasedNearestFirstAndWhatTheyOfferIsTakenOnce)
{
    using namespace FriendChallenge;
    using namespace FriendChase;
    using namespace LeaderboardOverride;
    server.AddFile("friends.json",
                   R"([{"Identifier": "pip", "BestScore": 20, "Races": 3, "Challenge": {"ChallengeId": 4}},
                                       {"BestScore": 5}, {"BestScore": 40}, {"BestScore": 30}])");
    // Asks for two scores above 10. The nearest are 20 and 30, returned with the higher first; 5
    // is already beaten and 40 is one too many.
    EXPECT_THAT(Scores(Ask<GetFriendChaseStreamResponse>(GetFriendChaseStream(10, 2)).FriendChaseScores),
                ElementsAre(30, 20));
    EXPECT_EQ(Ask<GetFriendRaceCountsResponse>(GetFriendRaceCounts()).FriendCounters[0]->Count, 3);
    EXPECT_EQ(Ask<GetFriendChallengesResponse>(GetFriendChallenges()).FriendChallenges.size(), 1u);

    CollectFriendRaceCount collect;
    collect.Identifiers = {"pip"};
    Send(collect);
    Send(CompleteFriendChallenge(4, 100));
    // Collecting sets the count to zero but keeps the friend's entry, whereas a completed
    // challenge leaves the list.
    EXPECT_EQ(Ask<GetFriendRaceCountsResponse>(GetFriendRaceCounts()).FriendCounters[0]->Count, 0);
    EXPECT_TRUE(Ask<GetFriendChallengesResponse>(GetFriendChallenges()).FriendChallenges.empty());
}

TEST_F(Server, LinkedPlayersAreFriendsWhoSeeEachOthersScoresAndRaces)
{
    using namespace TessNetClient::Facebook::SignIn;
    using namespace LeaderboardOverride;
    using TessNetClient::Leaderboards::Standard::GetLeaderboardResponse;
    // These lambdas ask the server anew on each call, so they answer for whoever is playing at
    // that moment.
    const auto friendsBoard = [this] { return Ask<GetLeaderboardResponse>(Board<GetFriendLeaderboard>(10000)); };
    const auto everybody = [this] {
        return Ask<GetLeaderboardResponse>(Board<TessNetClient::Leaderboards::Standard::GetLeaderboard>(5));
    };
    const auto races = [this] { return Ask<GetFriendRaceCountsResponse>(GetFriendRaceCounts()).FriendCounters; };
    Send(SocialLogin("pip"));
    Submit(700);
    BecomeAnotherPlayer();
    Submit(300);
    EXPECT_THAT(Scores(friendsBoard().Entries), ElementsAre(300));  // not linked, so nobody's friend
    // A player without a linked account appears under a made-up name, which gives way to the
    // account's name after linking.
    EXPECT_THAT(Names(everybody().Entries), ElementsAre("pip", "Miner 2"));

    Send(SocialLogin("bo"));
    Submit(400);
    const auto board = friendsBoard();
    EXPECT_THAT(Scores(board.Entries), ElementsAre(700, 400));
    // Each is called by the account's name, by the other and by themselves alike.
    EXPECT_EQ(board.Entries[0]->User->DisplayName, "pip");
    EXPECT_TRUE(board.Entries[1]->IsMe);
    EXPECT_EQ(board.Entries[1]->User->DisplayName, "bo");
    EXPECT_THAT(Names(everybody().Entries), ElementsAre("pip", "bo"));
    // Guards the indexing below. The one entry is pip, whose single run was the 700.
    ASSERT_EQ(races().size(), 1u);
    EXPECT_EQ(races()[0]->Count, 1);

    CollectFriendRaceCount collect;
    collect.Identifiers = {races()[0]->User->Identifier};
    Send(collect);
    EXPECT_EQ(races()[0]->Count, 0);

    BecomeAnotherPlayer();
    AnonymousIdentifierManager::OnSocialNetworkLogin(
        Ask<ConnectFacebookResponse>(SocialLogin("pip")).ExistingIdentifier);
    Settle();
    EXPECT_THAT(Scores(friendsBoard().Entries), ElementsAre(700, 400));
    // The 300 from before bo linked counts as well as the 400, and bo's collecting did not touch
    // the count that pip sees.
    EXPECT_EQ(races()[0]->Count, 2);  // bo ran twice
}

TEST_F(Server, TheAuthoringToolsFetchSectorsAndFreshIds)
{
    // The tools take an address without the protocol, so the prefix is cut off.
    const std::string address = server.Url().substr(TessNetWWWSpool::PROTOCOL_PREFIX.size());
    server.AddFile("static/News.json", R"({"$timestamp": 8, "A": 2})");
    const auto sector = EditorTools::DownloadEditorGetStaticDataResponse(address, "News", "B");
    EXPECT_EQ(sector.TimeStamp, 8);
    EXPECT_TRUE((*sector.StaticData == WireMap{{"A", int64_t{2}}}));

    const auto getUniqueId = [&] { return TessNetUniqueIdProvider::GetUniqueId(address); };
    using TessNetClient::Store::Core::StoreItem;
    EXPECT_EQ(getUniqueId(), 1);
    // The provider is passed as a function and draws the second id, so another call to it before
    // this line would change the expected number.
    EXPECT_EQ(StoreItem::GetHeaderTextForCollapsedItem(*StoreItem::OnInstanceAddedToTessNetEditor(getUniqueId)),
              "StoreItem '' (#2)");
    EXPECT_THROW(TessNetUniqueIdProvider::GetUniqueId(address + "/gone"), std::runtime_error);
}

}  // namespace
}  // namespace grumm
