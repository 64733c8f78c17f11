/*
 * Makes five log calls and checks that two reach AnalyticsSink, since an event must be listed, by
 * its exact case, and have at most ten parameters.
 */
#include "services/metrics/AnalyticsSink.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

using Metrics = WorldTest;

TEST_F(Metrics, OnlyListedEventsOfTenParametersOrFewerAreSent)
{
    MetricsParameters parameters{{"fits", std::string(255, 'x')}};
    // The keys are the growing size, "1" to "9", which with "fits" makes ten; "one more" later
    // makes eleven.
    while (parameters.size() < 10)
        parameters[ToText(parameters.size())] = "1";
    MetricsManager::LogEventWithParameters("Death", parameters);
    MetricsManager::LogEventWithParameters("death", parameters);
    MetricsManager::LogEvent("Boss");
    MetricsManager::LogEventWithParameters("Results", {{"long", std::string(256, 'x')}});
    parameters["one more"] = "1";
    MetricsManager::LogEventWithParameters("Rate", parameters);

    ExpectErrors({"Parameter: long Value Length:256", "exceeded for event:Rate Parameter count:11"});
    ASSERT_EQ(AnalyticsSink::Recent().size(), 2u);
    EXPECT_EQ(AnalyticsSink::Recent()[0].parameters.size(), 10u);
    // A value of 256 characters is reported, but its event is still sent.
    EXPECT_EQ(AnalyticsSink::Recent()[1].name, "Results");
}

}  // namespace
}  // namespace grumm
