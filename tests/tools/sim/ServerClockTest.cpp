#include "TessNet/client/ConnectivityMonitor.h"
#include "TessNet/config/TessNetTime.h"
#include "sim/Driver.h"
#include "support/StandInServer.h"

#include <gtest/gtest.h>

namespace grumm::sim {
namespace {

TEST(Driver, KeepsTheStandInOnItsOwnDate)
{
    StandInServer server;
    DriverOptions options;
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
    ConnectivityMonitor::Primary();
    EXPECT_NO_THROW(driver.RunFor(1));
}

}  // namespace
}  // namespace grumm::sim
