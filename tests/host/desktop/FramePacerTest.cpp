#include "host/desktop/FramePacer.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Half a second a frame, so that a wait shows far above the machine's noise.
constexpr int kRate = 2;
constexpr float kLength = 0.5f;

float SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<float>(Clock::now() - start).count();
}

TEST(FramePacer, TheFirstFrameAfterARestartIsDueAtOnceAndStepsOneFrameTheNextWaitsItsTurn)
{
    FramePacer pacer;
    for (int restart = 0; restart < 2; ++restart) {
        pacer.Restart();
        const Clock::time_point start = Clock::now();
        EXPECT_NEAR(pacer.AwaitFrame(kRate, 60), kLength, 0.1f);
        EXPECT_LT(SecondsSince(start), kLength / 2);
    }
    const Clock::time_point start = Clock::now();
    EXPECT_GE(pacer.AwaitFrame(kRate, 60), kLength * 0.99f);
    EXPECT_GE(SecondsSince(start), kLength * 0.9f);
}

}  // namespace
}  // namespace engine
