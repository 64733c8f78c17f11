/*
 * Drives senders through whole exchanges and checks what each request hears, what is posted and
 * what is logged. The Sender tests queue replies, send, and settle before they look at the probes;
 * batches take the replies in the order in which they are posted. The Manager tests run without
 * scripted replies and look at how senders are built from a definitions document, how they fail
 * without a server, and which keys the settings file can supply. One test needs no world and pins
 * the scrambling stream.
 */
#include "TessNet/ScriptedBackend.h"
#include "TessNet/client/TessNetterManager.h"
#include "TessNet/config/BuildConfig.h"
#include "TessNet/transport/Scrambling.h"

namespace grumm {
namespace {

using testing::ElementsAre;
using testing::Pair;
using Sender = ScriptedBackend;

TEST_F(Sender, PostsOneEnvelopeAndPairsTheRepliesByPosition)
{
    const auto refused = MakeProbe("a"), answered = MakeProbe("b"), cancelled = MakeProbe("c");
    int defaultErrorCalls = 0;
    // Adds the callbacks that refused has had so far. A total of 1 thus shows both that this ran
    // once and that the request's own callback had run before it; the other order would give 0.
    sender->defaultTessNetErrorCallback = [&](TessNetRequest&) { defaultErrorCalls += refused->callbacks; };
    sender->ClientVersion = "2.0";
    Script({Element("TessNetError", R"("message": "no")"), kVoid, kVoid});
    sender->Send({refused, answered, cancelled});
    // Cancelled after Send, so the request keeps its place in the envelope and its reply still
    // counts for the pairing, but its callback does not run.
    cancelled->CancelRequest();
    Settle();

    EXPECT_EQ(posted[0].url, "http://seed/api");
    EXPECT_EQ(posted[0].body, R"({"r": [{"n": "a"},{"n": "b"},{"n": "c"}]})");
    EXPECT_THAT(posted[0].headers,
                ElementsAre(Pair("errormode", "0"), Pair("clientversion", "2.0"), Pair("clientplatform", "ios")));
    EXPECT_EQ(refused->tessnetError->message, "no");
    EXPECT_EQ(defaultErrorCalls, 1);
    EXPECT_TRUE(answered->tessnetResponse && answered->callbacks == 1);
    EXPECT_EQ(cancelled->callbacks, 0);
    EXPECT_EQ(sender->RequiredClientVersion(), "1.2.3");
}

// The number of callbacks is looked at first, since a request that ended twice is as wrong as one
// that never ended. The kind of outcome is told only for exactly one callback.
std::string OutcomeOf(const TessNetRequest& request, int callbacks)
{
    if (callbacks != 1)
        return fmt::format("{} callbacks", callbacks);
    if (request.tessnetResponse)
        return "reply";
    return request.ErrorAs<TessnetNetworkAccessError>() ? "network error" : "error";
}

TEST_F(Sender, EndsEachRequestOfABadReplyAndCarriesOn)
{
    struct Case {
        std::optional<HttpReply> reply;
        std::string first, second, logged;
        bool hearsOfFailure = true;
    };
    // The text is 98 characters long and its first element ends within the first 51, so a cut at
    // 60 leaves that element whole. Both requests still end in error, because a reply that does
    // not parse as a whole yields nothing.
    const std::string whole = Reply({kVoid, kVoid}).body;
    // The key has the right form, so this case gets past the check on the key and fails on the
    // body, which was never scrambled.
    const std::string key = "Z" + std::string(32, '1');
    // An element that cannot be read ends its own request and the ones after it in error, while
    // those before it keep their replies. A reply that is one element short leaves the second
    // request without a callback and logs nothing; one that is too long answers both and logs the
    // surplus.
    const Case cases[] = {
        {HttpReply{.body = whole.substr(0, 60)}, "error", "error", "Returned data is not JSON parsable. {\"r\""},
        {HttpReply{.body = "<html>"}, "error", "error", "Returned data is not JSON parsable. <html>"},
        {HttpReply{.body = std::string(100'000, '[')}, "error", "error", "not JSON parsable"},
        {HttpReply{.body = R"({"r": 1})"}, "error", "error", "must have a root array called r."},
        {Reply({kVoid}), "reply", "0 callbacks"},
        {Reply({kVoid, kVoid, kVoid}), "reply", "reply", "more elements"},
        {Reply({kVoid, Element("Novel")}), "reply", "error", "TessNetClient.Novel is not a valid return type."},
        {Reply({Element("Store.Core.StoreFront"), kVoid}), "error", "error", "not a valid return type"},
        {Reply({kVoid, "7"}), "reply", "error", "null"},
        {Reply({Element("TessNetSession", R"("SessionId": 1)"), kVoid}), "error", "error", "integer"},
        {HttpReply{.body = whole, .headers = {{"OBFUSC", "short"}}}, "error", "error", "32 hex characters"},
        {HttpReply{.body = whole, .headers = {{"OBFUSC", key}}}, "error", "error", "does not unpack"},
        {HttpReply{.status = 500}, "network error", "network error"},
        {HttpReply{.status = 500}, "0 callbacks", "0 callbacks", "", false},
        {std::nullopt, "network error", "network error"},
        {std::nullopt, "0 callbacks", "0 callbacks", "", false},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(&bad - cases);
        const auto first = MakeProbe(), second = MakeProbe(), next = MakeProbe();
        // A failing status is tried again on the one node, so it needs two replies. A garbled
        // reply with status 200 and a silence are not retried and need one. With a wrong number
        // here, next would take a reply meant for the bad batch.
        script.assign(bad.reply && bad.reply->status != 200 ? 2 : 1, bad.reply);
        Script({kVoid});
        sender->Send({first, second}, Options{.networkErrorAsTessNetError = bad.hearsOfFailure});
        // Sent as a batch of its own behind the bad one, to show that the sender goes on after
        // each kind of failure.
        sender->Send(next);
        Settle();

        EXPECT_EQ(OutcomeOf(*first, first->callbacks), bad.first);
        EXPECT_EQ(OutcomeOf(*second, second->callbacks), bad.second);
        EXPECT_EQ(OutcomeOf(*next, next->callbacks), "reply");
        bad.logged.empty() ? ExpectErrors({}) : ExpectErrors({bad.logged});
    }
}

TEST_F(Sender, ACallbackThatThrowsDoesNotCostTheOthersTheirs)
{
    const auto faulty = MakeProbe(), next = MakeProbe();
    // The exception is caught and logged with its text, and the requests after this one in the
    // batch still get their callbacks.
    faulty->tessnetRequestCompleteCallback = [](TessNetRequest&) { throw std::runtime_error("slip"); };
    Script({kVoid, kVoid});
    sender->Send({faulty, next});
    Settle();
    EXPECT_EQ(next->callbacks, 1);
    ExpectErrors({"slip"});
}

TEST_F(Sender, TriesEachNodeTwiceButNeverAgainAfterATimeOut)
{
    sender->endPointUrls = {"a", "HTTPS://b"};
    // Two nodes with two tries each use up four replies on failed. The empty fifth is the silence
    // that late meets.
    script.assign(4, HttpReply{.status = 502});
    script.emplace_back();
    const auto failed = MakeProbe(), late = MakeProbe();
    sender->Send(failed, kHearsOfFailure);
    sender->Send(late, kHearsOfFailure);
    Settle();

    ASSERT_EQ(posted.size(), 5u);
    // Counts the tries of each node without regard to their order, which this test leaves open.
    EXPECT_EQ(std::ranges::count(posted | std::views::take(4), "http://a/api", &HttpRequest::url), 2);
    EXPECT_EQ(std::ranges::count(posted | std::views::take(4), "HTTPS://b/api", &HttpRequest::url), 2);
    EXPECT_THAT(failed->tessnetError->message, testing::StartsWith("502"));
    EXPECT_EQ(late->tessnetError->message, "Timed Out");
    // One wait of RequestTimeout, 10 seconds, and little else has passed. A second try after the
    // time-out would have brought the clock to about 20.
    EXPECT_NEAR(Time::UnscaledNow(), 10.5f, 0.5f);
}

TEST_F(Sender, NobodyHearsOfATaskWithoutNodesOrOfOneThatWasReset)
{
    // Empties the spool before the sends, so that two frames are enough to post running while
    // queued still waits behind it.
    Settle();
    const auto running = MakeProbe(), queued = MakeProbe(), lost = MakeProbe();
    Script({kVoid});
    sender->Send(running);
    sender->Send(queued);
    RunFrames(2);
    TessNetWWWSpool::ResetWWWSpoolQueue();
    // Without an address there is no node to fail, so lost hears nothing even though it asked to
    // hear of network errors.
    sender->endPointUrls.clear();
    sender->Send(lost, kHearsOfFailure);
    Settle();
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(running->callbacks + queued->callbacks + lost->callbacks, 0);
}

TEST_F(Sender, ScramblesEachBatchWithItsOwnKey)
{
    sender->EncryptionEnabled = true;
    // The two envelopes are the same, so a difference between the headers can come only from the
    // key that each batch draws.
    for (int i = 0; i < 2; ++i) {
        Script({kVoid});
        sender->Send(MakeProbe("a"));
    }
    Settle();
    const std::string key = FindHeader(posted[0].headers, "obfusc").value();
    EXPECT_THAT(key, testing::MatchesRegex("Z[0-9a-f]{32}"));
    EXPECT_NE(FindHeader(posted[1].headers, "obfusc"), key);
    EXPECT_EQ(Encrypt(*posted[0].body, key, ScrambleDirection::Decompress), R"({"r": [{"n": "a"}]})");
}

TEST(Scrambling, DrawsTheStreamThatThePeerExpects)
{
    // A fixed seed and a fixed input pin ten bytes of output. A changed generator shows up here,
    // where a round trip through the client's own code would still pass. The seed mixes capitals
    // and small letters, and both are read as hex digits.
    const std::string stream =
        Encrypt(std::string(10, '\0'), "89ABCDEF01234567deadbeeff0000001", ScrambleDirection::Compress);
    // The bytes go through uint8_t so that each prints as two digits whether or not char is
    // signed.
    EXPECT_EQ(fmt::format("{:02x}", fmt::join(std::vector<uint8_t>(stream.begin(), stream.end()), "")),
              "27ec8f5b3cfffebc7016");
    // Both seeds have the right length and are refused with different exceptions: the first
    // consists of hex digits but is not accepted as a seed, the second is not hex at all.
    EXPECT_THROW(TessNetRandom().ReSeed(std::string(32, '0')), TessNetRandom::SeedNotAcceptableException);
    EXPECT_THROW(TessNetRandom().ReSeed(std::string(32, 'g')), std::invalid_argument);
}

using Manager = WorldTest;

TEST_F(Manager, BuildsTheDefinedSendersOnce)
{
    AddDocument("TessNetterDefinitions", R"({type: TessNetterDefinitions, TessNetters: [
        {Name: Default, RequestTimeout: 7, DevSeedAddresses: [dev], LiveSeedAddresses: [live]}, {Name: Analytics}]})");
    const Ref<TessNetterManager> manager = TessNetterManager::Instance();
    // An empty name stands for the sender called Default. Names are matched exactly, so "default"
    // finds nothing.
    const Ref<AuthenticatedTessNetter> first = manager->GetTessNetter("");
    EXPECT_EQ((*manager)["Default"], first);
    EXPECT_FALSE(manager->GetTessNetter("default"));
    // Of the two address lists in the definition, the live one is taken.
    EXPECT_THAT(first->endPointUrls, ElementsAre("live"));
    EXPECT_EQ(first->RequestTimeout, 7);
    EXPECT_EQ(&ConnectivityMonitor::Primary()->TessNetter(), first.Get());

    // Set on the manager, the switch also reaches a sender that is asked for only afterwards.
    manager->SetUsingEncryption(true);
    EXPECT_TRUE(manager->GetTessNetter("Analytics")->EncryptionEnabled);
    // A second manager removes itself within a frame. The Ref to it then tests as false, and
    // Instance still gives the first.
    const Ref<TessNetterManager> duplicate = SpawnWith<TessNetterManager>();
    RunFrames();
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(TessNetterManager::Instance(), manager);
}

TEST_F(Manager, WithoutAServerEveryRequestFailsAtOnce)
{
    bool hasFailed = false;
    TessNetterManager::Instance()->GetTessNetter("Default")->Ask(
        std::make_shared<TessNetRequest>(),
        [&](TessNetRequest& request) { hasFailed = request.tessnetError != nullptr; });
    // The limit of a quarter of a second shows that the request fails straight away and does not
    // wait out a time-out.
    EXPECT_TRUE(RunUntil([&] { return hasFailed; }, 0.25f));
    EXPECT_EQ(TessNetterManager::Instance()->GetTessNetter()->RequiredClientVersion(), "0");
    ExpectErrors({"Could not get required client version", "Uncaught WWW Error"});
}

TEST_F(Manager, KeysOfOutsideServicesComeFromTheSettingsFile)
{
    host.files.Write(host.shell.launch.settingsFile, R"({"AdvertAppID": "123456", "AppVersion": "9", "Other": "x"})");
    EXPECT_EQ(BuildConfig::GetData(BuildConfig::kAdvertAppId), "123456");
    EXPECT_EQ(BuildConfig::GetData(BuildConfig::kAnalyticsApiKey), "");
    // The file cannot override this value: it says 9, and the built-in version is returned. A key
    // that GetData does not take from the file, such as Other, gives an empty string even when the
    // file holds it.
    EXPECT_EQ(BuildConfig::GetData("AppVersion"), "2.1.8");
    EXPECT_EQ(BuildConfig::GetData("Other"), "");
}

}  // namespace
}  // namespace grumm
