#include "TessNet/client/ConnectivityMonitor.h"
#include "TessNet/config/TessNetTime.h"
#include "engine/device/Prefs.h"
#include "engine/render/Quality.h"
#include "sim/Driver.h"
#include "support/StandInServer.h"

#include <gtest/gtest.h>

namespace grumm::sim {
namespace {

TEST(Driver, KeepsTheStandInOnItsOwnDate)
{
    StandInServer server;
    DriverOptions options;
    // A fixed date, so the delta below stays within a second only if the server follows the
    // driver's clock rather than the machine's.
    options.date = DateTime(2027, 3, 9);
    options.launch.settings.serverUrl = server.Url();
    Driver driver(options);
    driver.Start();
    const auto link = ConnectivityMonitor::Primary();
    driver.RunFor(5);

    EXPECT_TRUE(link->CurrentlyOnline());
    EXPECT_NEAR(TessNetTime::ServerDeltaMillis(), 0, 1000);
}

TEST(Driver, AllowsWhatTheBackEndClientLogsOffline)
{
    Driver driver({});
    driver.Start();
    // Called for its effect alone; the result is not needed.
    ConnectivityMonitor::Primary();
    EXPECT_NO_THROW(driver.RunFor(1));
}

TEST(Driver, PlaysADeviceOfFewerProcessorsAtALowerQuality)
{
    const std::pair<int, const char*> tiers[] = {{8, "HIGH"}, {2, "MEDIUM"}, {1, "LOW"}};
    // Starts one past the highest index, so the first tier passes at any valid level and each
    // later one must be strictly lower.
    int lastQuality = int(Quality::Names().size());
    for (const auto& [processors, level] : tiers) {
        Driver driver({.processors = processors});
        driver.Start();
        driver.RunFor(3);
        EXPECT_EQ(Prefs::GetString("PERFORMANCE_LEVEL"), level);
        EXPECT_LT(Quality::Level(), lastQuality) << level;
        lastQuality = Quality::Level();
    }
}

}  // namespace
}  // namespace grumm::sim
