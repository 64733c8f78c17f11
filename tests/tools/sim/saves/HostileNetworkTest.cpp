#include "Sim.h"
#include "support/StandInServer.h"

#include <gmock/gmock.h>

namespace grumm::sim {
namespace {

// Above what a normal start and run take, in megabytes. Under the address sanitizer freed memory is held back, so
// that the peak tells nothing there.
constexpr double kMostExtraMegabytes = 50;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasuresMemory = false;
#else
constexpr bool kMeasuresMemory = true;
#endif

struct HostileNetworkTest : SimTest {
    // The peak of the run, or a failure.
    double PlayAgainst(const std::vector<std::string>& serverOptions, const std::string& name)
    {
        StandInServer server(serverOptions);
        const Outcome outcome = Play("hostile.play", folder / name, {"--server", server.Url()});
        EXPECT_EQ(outcome.status, 0) << name << ":\n" << outcome.output;
        const std::optional<Json> report = Json::Parse(ReadFile(folder / (name + ".json")));
        return report ? (*report)["peak_rss_mb"].AsNumber() : 0;
    }
};

// A back end that trickles a byte at a time, one whose every reply is as long as the game takes for its kind, and a
// theme's bundle with a file that unpacks far past what one may.
TEST_F(HostileNetworkTest, TheMenuComesARunIsPlayedAndMemoryStaysBounded)
{
    const double normal = PlayAgainst({}, "normal");
    for (const char* hostility : {"drip", "large", "bomb"}) {
        const double peak = PlayAgainst({"--hostile", hostility}, hostility);
        if (kMeasuresMemory) {
            EXPECT_LE(peak, normal + kMostExtraMegabytes) << hostility;
        }
    }
}

}  // namespace
}  // namespace grumm::sim
