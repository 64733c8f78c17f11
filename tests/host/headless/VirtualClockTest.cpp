/*
 * Checks that time which passes while VirtualClock is polled is absorbed by the frame's Advance,
 * and that no reading goes back.
 */
#include "host/headless/VirtualClock.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VirtualClock, BudgetsExpireYetRealTimeKeepsStepWithTheFrames)
{
    VirtualClock clock;
    for (int frame = 0; frame < 100; ++frame) {
        const double began = clock.RealSeconds();
        // Ends only because readings rise while polled. A hundred frames of 5 ms polling and a 10
        // ms step make 1 s, not 1.5 s.
        while (clock.RealSeconds() - began < 0.005) {
        }
        clock.Advance(0.01);
    }
    EXPECT_NEAR(clock.RealSeconds(), 1, 0.001);
    EXPECT_EQ(clock.UtcTicks(), VirtualClock::DefaultDate().AddSeconds(1).Ticks());
}

TEST(VirtualClock, RealTimeNeverGoesBackAfterAnOverrun)
{
    VirtualClock clock;
    double last = 0;
    while (last < 0.1)
        last = clock.RealSeconds();
    clock.Advance(0.01);
    clock.ShiftDate(TimeSpan::FromDays(-1));
    EXPECT_GT(clock.RealSeconds(), last);
}

}  // namespace
}  // namespace engine
