/*
 * Checks how requests, heartbeats and sessions behave when the connection or the server fails.
 * Each test queues replies in the order in which the posts will use them up, sends probes or
 * polls, lets everything settle, and then looks at the posts, the callbacks and the log. Order
 * matters throughout: one post more or less than planned shifts each later reply to the wrong
 * request. The tests cover the choice of server nodes, the polling rhythm, the server's clock, the
 * renewal of an expired session and the anonymous identifier.
 */
#include "TessNet/ScriptedBackend.h"
#include "TessNet/client/AnonymousIdentifierManager.h"
#include "TessNet/config/TessNetTime.h"
#include "TessNet/model/JsonText.h"
#include "engine/device/Prefs.h"
#include "host/headless/Allocations.h"

namespace grumm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Identifiers = AnonymousIdentifierManager;

class Connectivity : public ScriptedBackend {
protected:
    // The members are raw JSON text, and none at all makes a heartbeat that names no servers.
    static std::string Heartbeat(std::string_view members)
    {
        return Element("Vellum.LoadBalancing.GetServerListResponse", members);
    }
    static std::string SignedIn(std::string_view more = {})
    {
        // The extra members follow the session's at once, so they must start with a comma.
        return Element("Session.Simple.SimpleSignInResponse", fmt::format(R"("SessionId": "s1"{})", more));
    }

    void Poll()
    {
        sender->Monitor().PollTessNetter();
        Settle();
    }

    const std::string kExpired = Element("SessionAuthenticationError");
};

TEST_F(Connectivity, TheHeartbeatRenewsTheNodesAndFallsBackToTheSeeds)
{
    ConnectivityMonitor::IndicatorController indicator(sender->Monitor().Link());
    std::vector<bool> shown;
    indicator.OnDisplayStatusChange.Subscribe(&indicator, [&](bool show) { shown.push_back(show); });
    indicator.SetIsInsideDisplayableZone(true);

    // "SEED" is the seed again in other letters and adds nothing, another port of the same host is
    // a node of its own, and null is skipped.
    Script({Heartbeat(R"("serverList": ["SEED", "seed:81", "other", null])")});
    Poll();
    EXPECT_THAT(sender->endPointUrls, ElementsAre("seed", "seed:81"));
    EXPECT_TRUE(Logged("The server list names a node that is not allowed: other"));
    // One outage for each of the two endpoints; after both have failed only the seed is left, and
    // the next poll needs one.
    ScriptOutage();
    ScriptOutage();
    Poll();
    EXPECT_THAT(sender->endPointUrls, ElementsAre("seed"));
    ScriptOutage();
    Poll();
    indicator.SetIsInsideDisplayableZone(false);
    // Changes alone are reported: the second poll that fails adds no entry, and leaving the zone
    // gives the last false.
    EXPECT_THAT(shown, ElementsAre(true, false, true, false));
}

// The session goes wherever the endpoints lead, so a server list may name only the seeds' hosts and those that the
// sender's definition allows, and may not lead from https to http.
TEST_F(Connectivity, AServerListNamesOnlyNodesOfAllowedHostsAndScheme)
{
    // Written in mixed case, while the cases below use other spellings: hosts are compared without
    // regard to case.
    sender->nodeHosts = {"Nodes.example.com"};
    const std::vector<std::string> secure = {"https://api.example.com"};
    const std::vector<std::string> plain = {"seed"};
    // The refused look-alikes hold an allowed name that is not their whole host: it stands before
    // an @, begins a longer name, lies in the path or follows a backslash. Going from http to
    // https is accepted, the reverse is not, and an address without a scheme does not pass for
    // https.
    const std::tuple<const std::vector<std::string>&, const char*, bool> cases[] = {
        {secure, "https://api.example.com:8443/", true},
        {secure, "HTTPS://NODES.EXAMPLE.COM", true},
        {secure, "http://api.example.com", false},
        {secure, "api.example.com", false},
        {secure, "https://other.example.com", false},
        {secure, "https://api.example.com@other.net", false},
        {secure, "https://api.example.com.other.net", false},
        {secure, "https://other.net/api.example.com", false},
        {secure, "https://other.net\\@api.example.com", false},
        {secure, "https://[::1]", false},
        {plain, "seed:81", true},
        {plain, "https://seed", true},
        {plain, "http://nodes.example.com", true},
        {plain, "other", false},
        {plain, "", false},
    };
    for (const auto& [seeds, node, isTrusted] : cases)
        EXPECT_EQ(sender->IsTrustedNode(node, seeds), isTrusted) << node;
}

// Nodes that the seed "seed" trusts, each padded to `length` characters: "seed:0/xx", "seed:1/xx" and so on.
std::vector<TessNetClient::Text> NodesOfSeed(size_t count, size_t length)
{
    std::vector<TessNetClient::Text> nodes;
    for (size_t node = 0; node < count; ++node) {
        std::string address = fmt::format("seed:{}/", node);
        // Only ever pads: a number that makes the address longer than asked is not cut off, so the
        // nodes stay distinct.
        address.resize(std::max(address.size(), length), 'x');
        nodes.emplace_back(std::move(address));
    }
    return nodes;
}

// However long a server list is, a heartbeat takes only its head: the endpoints that it leaves and the work that it
// does have a bound. The work is counted in allocations, as each address is compared and copied.
TEST_F(Connectivity, TakesOnlyTheHeadOfALongServerList)
{
    constexpr size_t kBound = ConnectivityMonitor::kServerListEntries;
    const auto work = [&](const std::vector<TessNetClient::Text>& list) {
        // Called directly, without the transport, so that the count holds nothing but the handling
        // of the list.
        const uint64_t before = AllocationCount();
        sender->Monitor().UseServerList(list);
        return AllocationCount() - before;
    };
    const uint64_t bounded = work(NodesOfSeed(kBound, 24));
    // The seed itself stays in front of the nodes that the list adds.
    EXPECT_EQ(sender->endPointUrls.size(), 1 + kBound);
    const std::vector<TessNetClient::Text> longer[] = {NodesOfSeed(20'000, 24), NodesOfSeed(40'000, 25),
                                                       NodesOfSeed(1, 1'000'000)};
    for (const std::vector<TessNetClient::Text>& list : longer) {
        // The factor of two leaves room for small differences, yet work that grew with the list
        // would far exceed it: 20,000 nodes are 1,250 times the 16 of the bound.
        EXPECT_LE(work(list), 2 * bounded) << list.size() << " nodes";
        // The single node of a million characters is refused, which leaves the seed alone.
        EXPECT_EQ(sender->endPointUrls.size(), list.size() > 1 ? 1 + kBound : 1);
    }
    EXPECT_TRUE(Logged("The server list names 20000 nodes; only the first 16 are used."));
    EXPECT_TRUE(Logged("The server list names a node of 1000000 characters, which is not allowed."));

    // Through the transport too: a list just within the reply's limit costs a heartbeat work in proportion to it.
    const auto workPerNode = [&](size_t count) {
        const auto quoted = [](const std::string& node) { return TessNetClient::Quoted(node); };
        Script({Heartbeat(R"("serverList": )" +
                          TessNetClient::JoinEnclosed("[", NodesOfSeed(count, 22), ",", "]", quoted))});
        // Counted from here, so building the reply is left out.
        const uint64_t before = AllocationCount();
        Poll();
        EXPECT_EQ(sender->endPointUrls.size(), 1 + kBound);
        return double(AllocationCount() - before) / double(count);
    };
    // Ten times the nodes may cost at most a tenth more per node. Work that grew with the square
    // of the list would cost about ten times as much.
    EXPECT_LE(workPerNode(20'000), 1.1 * workPerNode(2'000));
}

TEST_F(Connectivity, PollsAtOnceThenEveryHalfMinuteAndAfterAnEmptyOutcome)
{
    const auto run = [&](float seconds) {
        // A second counts as 60 frames. The result is the total of posts so far, not those of this
        // run.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            sender->Update();
            RunFrames();
        }
        return posted.size();
    };
    script.assign(2, Reply({Heartbeat("")}));
    EXPECT_EQ(run(29), 1u);
    // The two runs make 31 seconds together, so the second heartbeat falls into the last of them.
    EXPECT_EQ(run(2), 2u);

    // The probe gets a reply without elements. That reports the connection as down and brings a
    // heartbeat within the second, well before the next one is due; its success puts the link
    // online again.
    Script({});
    Script({Heartbeat("")});
    sender->Send(MakeProbe());
    EXPECT_EQ(run(1), 4u);
    EXPECT_TRUE(Logged("Connection has gone down."));
    EXPECT_TRUE(sender->Monitor().Link().CurrentlyOnline());
}

TEST_F(Connectivity, TheClockIgnoresAServerTimeThatIsNoDate)
{
    TessNetTime::SetServerDeltaMillis(5000);
    // No time, a negative one and one beyond the range of dates all leave the offset of 5000 as it
    // was.
    for (const char* time : {"", R"("dateTime": -4)", R"("dateTime": 9000000000000000000)"}) {
        Script({Heartbeat(time)});
        Poll();
        EXPECT_EQ(TessNetTime::ServerDeltaMillis(), 5000) << time;
    }
    const DateTime local(1970, 1, 2, 10, 0, 0, DateTime::Kind::Local);
    host.clock.SetUtcOffsetSeconds(3600);
    // 86,400,000 milliseconds are one day, so this is midnight of 2 January less the server's
    // offset; the hour of the time zone does not enter. The day ends at its last whole second,
    // 86,399 seconds later.
    EXPECT_EQ(TessNetTime::GetStartOfDay(local), 86'400'000 - 5000);
    EXPECT_EQ(TessNetTime::GetEndOfDay(local) - TessNetTime::GetStartOfDay(local), 86'399'000);
    EXPECT_EQ(TessNetTime::EpochToDateTime(TessNetTime::DateTimeToEpoch(local, false), true), local);
}

TEST_F(Connectivity, ADamagedOffsetLeavesTheDevicesClock)
{
    // One text is no number, and the others lie too far out for a clock. The last is the smallest
    // 64-bit integer, which has no positive counterpart.
    for (const char* offset : {"soon", "253000000000000", "-200000000000000", "-9223372036854775808"}) {
        Prefs::Set(TessNetTime::kCachedDelta, offset);
        // The offset is stored first, because the restart is what reads it.
        Restart();
        EXPECT_EQ(TessNetTime::ServerDeltaMillis(), 0) << offset;
    }
}

TEST_F(Connectivity, ParksFromTheFirstSessionErrorAndSendsAgainLast)
{
    const auto before = MakeProbe("before"), expired = MakeProbe("expired"), after = MakeProbe("after");
    const auto joining = MakeProbe("joining"), held = MakeProbe("held");
    // The first post carries three requests and gets three answers. The second refuses "joining",
    // the third signs in, the fourth answers "held" and the last one the three that were parked.
    Script({kVoid, kExpired, kVoid});
    Script({kExpired});
    Script({SignedIn()});
    Script({kVoid});
    Script({kVoid, kVoid, kVoid});
    sender->Send({before, expired, after});
    sender->Send(joining);
    ASSERT_TRUE(RunUntil([&] { return before->callbacks == 1; }));
    // Its answer was good, but it came after a session error in the same post, so it is parked too
    // and sent again.
    EXPECT_EQ(after->callbacks, 0);
    sender->Send(held);
    Settle();

    ASSERT_EQ(posted.size(), 5u);
    EXPECT_THAT(*posted[2].body, HasSubstr("\"IsFirstUseOfIdentifier\": true"));
    // A request made during the renewal waits for the new session and then goes out ahead of the
    // parked ones.
    EXPECT_EQ(posted[3].body, R"({"r": [{"n": "held"}]})");
    EXPECT_EQ(FindHeader(posted[3].headers, "sessionid"), "s1");
    // The parked requests keep their order, and "before", which was answered ahead of the error,
    // is not among them.
    EXPECT_EQ(posted[4].body, R"({"r": [{"n": "expired"},{"n": "after"},{"n": "joining"}]})");
    EXPECT_EQ(FindHeader(posted[4].headers, "errormode"), "1");
    EXPECT_TRUE(expired->callbacks == 1 && after->callbacks == 1 && joining->callbacks == 1);
    EXPECT_EQ(Identifiers::AnonymousIdentifier().size(), 40u);
    EXPECT_FALSE(Identifiers::AnonymousIdentifierIsProvisional());
}

TEST_F(Connectivity, HoweverASignInFailsNobodyWaitsForEver)
{
    // Each entry lists the replies that one sign-in uses up; the server errors need two, and the
    // entry without a reply is an outage.
    const std::vector<std::optional<HttpReply>> failures[] = {
        {HttpReply{.status = 500}, HttpReply{.status = 500}},
        {std::nullopt},
        {Reply({})},
        {Reply({kExpired})},
        {Reply({kVoid})},
        {Reply({Element("TessNetError")})},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(&failure - failures);
        const auto listening = MakeProbe(), deaf = MakeProbe(), held = MakeProbe();
        // Both probes are refused in posts of their own, and the sign-in that follows takes the
        // failure.
        script.assign(2, Reply({kExpired}));
        script.insert(script.end(), failure.begin(), failure.end());
        // For "held", which must still be sent and answered after the sign-in has failed.
        Script({kVoid});
        sender->Send(listening, kHearsOfFailure);
        sender->Send(deaf);
        ASSERT_TRUE(RunUntil([&] { return deaf->HasOutcome(); }));
        sender->Send(held);
        Settle();

        EXPECT_TRUE(listening->callbacks == 1 && listening->tessnetError);
        // It did not ask to hear of failures, so it gets an outcome without a callback.
        EXPECT_EQ(deaf->callbacks, 0);
        EXPECT_EQ(held->callbacks, 1);
        EXPECT_TRUE(Identifiers::AnonymousIdentifierIsProvisional());
        ExpectErrors({"unable to restore session validity"});
    }
}

TEST_F(Connectivity, ARequestIsSentAgainOnceAndStillHearsOfFailure)
{
    const auto refusedTwice = MakeProbe(), cutOff = MakeProbe();
    // After the second refusal there is neither another sign-in nor a third sending: the error
    // goes to the request.
    script = {Reply({kExpired}), Reply({SignedIn()}), Reply({kExpired})};
    sender->Send(refusedTwice);
    Settle();
    EXPECT_TRUE(refusedTwice->callbacks == 1 && refusedTwice->ErrorAs<TessNetClient::SessionAuthenticationError>());

    script = {Reply({kExpired}), Reply({SignedIn()})};
    ScriptOutage();
    // The wish to hear of failures has to survive the parking, as the outage comes only at the
    // second sending.
    sender->Send(cutOff, kHearsOfFailure);
    Settle();
    EXPECT_TRUE(cutOff->callbacks == 1 && cutOff->ErrorAs<TessnetNetworkAccessError>());
}

TEST_F(Connectivity, SocialLoginsAndClashesSwapTheIdentifierWhichIsNeverLogged)
{
    int completions = 0;
    const auto count = [&] { ++completions; };
    // Logging in with the identifier already in use completes at once and posts nothing, so
    // posted[0] below belongs to the next login.
    Identifiers::OnSocialNetworkLogin(Identifiers::AnonymousIdentifier(), count);
    EXPECT_EQ(completions, 1);

    Script({SignedIn()});
    Identifiers::OnSocialNetworkLogin("linked-secret", count);
    Settle();
    EXPECT_THAT(*posted[0].body, HasSubstr("linked-secret"));

    // The text breaks off before its brackets close, so it cannot be parsed, and the error about
    // it must not quote the identifier inside.
    script.push_back(HttpReply{.body = R"({"r": [{"NewIdentifier": "clash-secret")"});
    Identifiers::OnSocialNetworkLogout(count);
    Settle();
    ExpectErrors({"not JSON parsable"});
    EXPECT_TRUE(Identifiers::AnonymousIdentifierIsProvisional());
    // The logout completes as well, although its sign-in failed.
    EXPECT_EQ(completions, 3);

    // The server answers with another identifier, which replaces the provisional one and must
    // outlast the restart.
    Script({SignedIn(R"(, "NewIdentifier": "clash-secret")")});
    sender->Monitor().RefreshSession({});
    Settle();
    sender.reset();
    Restart();
    EXPECT_EQ(Identifiers::AnonymousIdentifier(), "clash-secret");
    EXPECT_FALSE(Identifiers::AnonymousIdentifierIsProvisional());
    // Both test identifiers end this way, so one search covers them, the one in the broken reply
    // included.
    EXPECT_FALSE(Logged("-secret"));
}

}  // namespace
}  // namespace grumm
