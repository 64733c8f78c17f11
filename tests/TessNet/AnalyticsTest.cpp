/*
 * Checks what the analytics manager posts when the network drops or the game pauses, with scripted
 * replies in place of a server.
 */
#include "TessNet/ScriptedBackend.h"
#include "TessNet/analytics/AnalyticsManager.h"

namespace grumm {
namespace {

using testing::HasSubstr;

class Analytics : public ScriptedBackend {
protected:
    void SetUp() override
    {
        // Scripted before Initialise, since starting the session uses up this reply. It leaves one
        // post behind, so a test's own begin at posted[1].
        ScriptSession("one");
        analytics = AnalyticsManager::Initialise("1.0", "user", {"seed"}, 5, false);
        Settle();
    }

    void ScriptSession(std::string_view id)
    {
        Script({Element("Analytics.Events.SessionIdResponse", fmt::format(R"("SessionId": "{}")", id))});
    }

    void SetOnline(bool online)
    {
        host.network.SetOnline(online);
        RunFrames(2);
        Settle();
    }

    Ref<AnalyticsManager> analytics;
};

TEST_F(Analytics, EventsOfAnOutageAreSentOnceWhenTheNetworkReturns)
{
    SetOnline(false);
    // A damaged line in the log must neither be sent nor hold back the events.
    host.files.Append(host.files.SaveFolder() + "/QuillAnalytics.log", "{\"cut off\n");
    analytics->LogEvent("first", std::make_shared<TessNetClient::WireMap>(TessNetClient::WireMap{{"text", "a\r\nb"}}));
    analytics->LogEvent("second");
    RunFrames();
    // One reply with two elements, as both events go out in one post. The second return of the
    // network must post nothing more.
    Script({kVoid, kVoid});
    SetOnline(true);
    SetOnline(false);
    SetOnline(true);

    ASSERT_EQ(posted.size(), 2u);
    const Json events = Json::Parse(*posted[1].body).value()["r"];
    ASSERT_EQ(events.Size(), 2u);
    EXPECT_EQ(events[0]["Parameters"]["text"].AsString(), "a\r\nb");
    EXPECT_EQ(events[1]["SessionId"].AsString(), "one");
}

TEST_F(Analytics, ASessionOutlastsOnlyAShortPause)
{
    // Four minutes keep the session and five end it, so the last two posts close the old session
    // and start another.
    for (const int minutes : {4, 5}) {
        Script({kVoid});
        world->NotifyPause(true);
        host.clock.ShiftDate(TimeSpan::FromMinutes(minutes));
        world->NotifyPause(false);
    }
    ScriptSession("two");
    Settle();
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_THAT(*posted[2].body, HasSubstr("SessionEndRequest"));
    EXPECT_THAT(*posted[3].body, HasSubstr("SessionStartRequest"));
}

}  // namespace
}  // namespace grumm
