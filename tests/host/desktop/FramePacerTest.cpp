#include "host/desktop/FramePacer.h"

#include <gmock/gmock.h>

#include <vector>

namespace engine {
namespace {

using Steady = FramePacer::Steady;
using std::chrono::milliseconds;

// Time that moves only by sleeping through it, or when a test says that a frame's work took so long.
class FakeTimer final : public FramePacer::Timer {
public:
    Steady::time_point Now() override { return m_Now; }
    void SleepUntil(Steady::time_point due) override
    {
        m_Sleeps.push_back(std::max(due - m_Now, Steady::duration::zero()));
        m_Now = std::max(m_Now, due);
    }
    void Work(Steady::duration spent) { m_Now += spent; }
    // The sleeps since the last asking, in milliseconds.
    std::vector<double> TakeSleeps()
    {
        std::vector<double> sleeps;
        for (const Steady::duration sleep : std::exchange(m_Sleeps, {}))
            sleeps.push_back(std::chrono::duration<double, std::milli>(sleep).count());
        return sleeps;
    }

private:
    Steady::time_point m_Now = Steady::time_point(std::chrono::hours(100));
    std::vector<Steady::duration> m_Sleeps;
};

// Ten frames a second, far from any display's rate: a frame is 100 ms.
constexpr int kRate = 10;
constexpr int kDisplayRate = 60;

using testing::DoubleNear;
using testing::ElementsAre;

TEST(FramePacer, TheFirstFrameAfterARestartIsDueAtOnceAndStepsOneFrameTheNextWaitsItsTurn)
{
    FakeTimer timer;
    FramePacer pacer(timer);
    for (int restart = 0; restart < 2; ++restart) {
        pacer.Restart();
        timer.Work(milliseconds(700));  // a pause's length, which is forgotten
        EXPECT_FLOAT_EQ(pacer.AwaitFrame(kRate, kDisplayRate), 0.1f);
        EXPECT_THAT(timer.TakeSleeps(), ElementsAre(DoubleNear(0, 1e-6))) << "slept before the first frame";
    }
    timer.Work(milliseconds(30));
    EXPECT_FLOAT_EQ(pacer.AwaitFrame(kRate, kDisplayRate), 0.1f);
    EXPECT_THAT(timer.TakeSleeps(), ElementsAre(DoubleNear(70, 1e-6)));
}

TEST(FramePacer, IsAheadUntilTheNextFrameIsDue)
{
    FakeTimer timer;
    FramePacer pacer(timer);
    EXPECT_FALSE(pacer.IsAhead(kRate, kDisplayRate)) << "the first frame is due at once";
    pacer.AwaitFrame(kRate, kDisplayRate);
    timer.Work(milliseconds(99));
    EXPECT_TRUE(pacer.IsAhead(kRate, kDisplayRate));
    timer.Work(milliseconds(1));
    EXPECT_FALSE(pacer.IsAhead(kRate, kDisplayRate));
    pacer.Restart();
    EXPECT_FALSE(pacer.IsAhead(kRate, kDisplayRate));
}

TEST(FramePacer, ALateFrameIsNotMadeUpForAndTheNextIsDueAFrameAfterIt)
{
    FakeTimer timer;
    FramePacer pacer(timer);
    pacer.AwaitFrame(kRate, kDisplayRate);
    timer.Work(milliseconds(250));
    EXPECT_FLOAT_EQ(pacer.AwaitFrame(kRate, kDisplayRate), 0.25f);
    timer.Work(milliseconds(10));
    EXPECT_FLOAT_EQ(pacer.AwaitFrame(kRate, kDisplayRate), 0.1f);
    EXPECT_THAT(timer.TakeSleeps(), ElementsAre(DoubleNear(0, 1e-6), DoubleNear(0, 1e-6), DoubleNear(90, 1e-6)));
}

// Beside a display of nearly the same rate the pacer runs a shade fast, and no rate at all means 60.
TEST(FramePacer, TheFrameLengthFollowsTheRateAsked)
{
    struct Case {
        int target, display;
        double seconds;
    };
    for (const Case& c : {Case{30, 60, 1.0 / 30}, Case{60, 60, 0.99 / 60}, Case{60, 59, 0.99 / 60},
                          Case{0, 144, 1.0 / 60}, Case{-1, 61, 0.99 / 60}}) {
        FakeTimer timer;
        FramePacer pacer(timer);
        pacer.AwaitFrame(c.target, c.display);
        EXPECT_NEAR(pacer.AwaitFrame(c.target, c.display), c.seconds, 1e-6) << c.target << " against " << c.display;
        EXPECT_THAT(timer.TakeSleeps(), ElementsAre(DoubleNear(0, 1e-6), DoubleNear(c.seconds * 1000, 1e-3)));
    }
}

}  // namespace
}  // namespace engine
