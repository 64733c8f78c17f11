/*
 * Checks when a time slice counts as spent, moving the host's clock by hand so that the results do
 * not depend on the speed of the machine.
 */
#include "bundles/YieldTimer.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

struct YieldTimerTest : WorldTest {
    void Pass(double seconds) { host.clock.Advance(seconds); }
};

TEST_F(YieldTimerTest, YieldsOnceTheSliceIsSpent)
{
    YieldTimer timer(0.01f);
    EXPECT_FALSE(timer.ShouldYield());
    Pass(0.005);
    EXPECT_FALSE(timer.ShouldYield());
    // Two halves add up to the full 0.01, and reaching the limit is enough to yield.
    Pass(0.005);
    EXPECT_TRUE(timer.ShouldYield());
    timer.ResumedFromYield();
    EXPECT_FALSE(timer.ShouldYield());
}

TEST_F(YieldTimerTest, RealtimeBelowAFifthOfATenthOfASecond)
{
    EXPECT_TRUE(YieldTimer(0.049f).IsRealtime());
    EXPECT_TRUE(YieldTimer(1.0f / 120).IsRealtime());
    // The limit itself is excluded: 0.049 is realtime and 0.05 is not.
    EXPECT_FALSE(YieldTimer(0.05f).IsRealtime());
    EXPECT_FALSE(YieldTimer::NeverYield()->IsRealtime());
    EXPECT_EQ(YieldTimer::NeverYieldTime, 3.4028235e38f);
}

TEST_F(YieldTimerTest, AForcedSliceEndsForEveryoneUntilResumed)
{
    const YieldTimerPtr never = YieldTimer::NeverYield();
    Pass(1000);
    EXPECT_FALSE(never->ShouldYield());
    never->ForceYield();
    EXPECT_TRUE(never->ShouldYield());
    // Moving the last yield time does not lift a forced yield; resuming does.
    never->OffsetLastYieldTime(5);
    EXPECT_TRUE(never->ShouldYield());

    // The copy takes over the forced state but is resumed separately from its source.
    const YieldTimerPtr copy = never->Copy();
    EXPECT_TRUE(copy->ShouldYield());
    never->ResumedFromYield();
    EXPECT_FALSE(never->ShouldYield());
    EXPECT_TRUE(copy->ShouldYield());

    EXPECT_TRUE(YieldTimer::AlwaysYield()->ShouldYield());
    EXPECT_NE(YieldTimer::AlwaysYield(), YieldTimer::AlwaysYield());
}

TEST_F(YieldTimerTest, ChargedTimeShortensTheSlice)
{
    YieldTimer timer(0.005f);
    // Negative offsets add up as time already used: 0.004 of the 0.005 is gone, and 0.0011 more
    // makes 0.0051.
    timer.OffsetLastYieldTime(-0.002f);
    timer.OffsetLastYieldTime(-0.002f);
    EXPECT_FALSE(timer.ShouldYield());
    Pass(0.0011);
    EXPECT_TRUE(timer.ShouldYield());
    EXPECT_NEAR(timer.ProcessTime(), 0.0051, 0.0002);
}

}  // namespace
}  // namespace grumm
