#include "TessNet/client/ConnectivityMonitor.h"
#include "TessNet/transport/TessNetWWWSpool.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/config/GRR2StaticConfig.h"
#include "support/GameTest.h"
#include "support/StandInServer.h"

namespace grumm {
namespace {

// The whole game against a real server.
class OnlineGame : public GameTest {
protected:
    OnlineGame()
    {
        host.SetServer(server.Url());
        host.network.AnswerWith([this](const HttpRequest& request) -> std::optional<HttpReply> {
            if (request.body && Contains(*request.body, ".SetDocument\""))
                lastUpload = *request.body;
            return host.network.Fetch(request);
        });
    }

    void Settle()
    {
        // Gives the game time to start its requests. Without these frames the count could be zero
        // because nothing had been sent yet.
        RunFrames(2);
        ASSERT_TRUE(RunUntil([] { return TessNetWWWSpool::Count() == 0; }, 60));
    }

    StandInServer server;
    std::string lastUpload;
};

TEST_F(OnlineGame, AFreshInstallSignsInUploadsAndTakesTheServersConfiguration)
{
    server.AddFile("static/StaticConfiguration.json", R"({"$RequiredClientVersionAndroid": "1.2.3"})");
    Boot();
    Settle();
    EXPECT_TRUE(ConnectivityMonitor::Primary()->CurrentlyOnline());
    EXPECT_THAT(lastUpload, testing::HasSubstr("Boost_BoostStart"));
    EXPECT_EQ(Profile().CloudActionRequired(), eCloudActionRequired::None);
    EXPECT_EQ(GRR2StaticConfig::Instance()->requiredServerVersion(), "1.2.3");

    Json values = GRR2GlobalConfig::Instance()->Dictionary().value();
    values.Set("MaxFreeVideos", 77);
    values.Set("$timestamp", DateTime::UtcNow().ToEpochMilliseconds());
    server.AddFile("static/GenericConfiguration.json", values.Dump());
    // The edited file is in place before the game starts again, and the new value of 77 is looked
    // for only after that start.
    Reboot();
    Settle();
    EXPECT_EQ(GRR2GlobalConfig::Instance()->MaxFreeVideos(), 77);
    EXPECT_EQ(Profile().CloudActionRequired(), eCloudActionRequired::None);
}

TEST_F(OnlineGame, ARunHoldsBackSavingAndUploadsUntilItIsPaused)
{
    StartRun();
    Settle();
    Profile().SetSettingCloud("Keepsake", 1);
    Settle();
    EXPECT_FALSE(Profile().IsSavingEnabled());
    // The traffic has ended and the latest upload still lacks the key, so it was held back and not
    // merely slow.
    EXPECT_THAT(lastUpload, testing::Not(testing::HasSubstr("Keepsake")));

    Strike(Key::Escape);
    ASSERT_TRUE(RunUntil([] { return Profile().IsSavingEnabled(); }, 5));
    Settle();
    EXPECT_THAT(lastUpload, testing::HasSubstr("Keepsake"));
    // Drops what was never written out, so finding the key afterwards proves that pausing saved
    // it.
    host.store->DiscardUnsaved();
    EXPECT_TRUE(Profile().HasKey("Keepsake"));
}

}  // namespace
}  // namespace grumm
