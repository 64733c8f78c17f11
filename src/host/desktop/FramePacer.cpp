/*
 * Holds a loop to a steady rate by keeping the time at which the next frame is due and sleeping
 * until then. AwaitFrame moves that time on, and IsAhead only compares it with the clock.
 */
#include "host/desktop/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {
namespace {

constexpr int kDefaultRate = 60;

FramePacer::Steady::duration FrameLength(int targetRate, int refreshRate)
{
    const int rate = targetRate > 0 ? targetRate : kDefaultRate;
    // Two clocks at nearly one rate would beat, so run a shade fast and let the display's own rhythm lead.
    const bool displayLeads = std::abs(rate - refreshRate) <= 1;
    // At 60 frames on a 60 Hz display a frame lasts 0.99 / 60 s, about 16.5 ms instead of 16.7.
    return std::chrono::round<FramePacer::Steady::duration>(
        std::chrono::duration<double>((displayLeads ? 0.99 : 1.0) / rate));
}

class SteadyTimer final : public FramePacer::Timer {
public:
    FramePacer::Steady::time_point Now() override { return FramePacer::Steady::now(); }
    void SleepUntil(FramePacer::Steady::time_point due) override { std::this_thread::sleep_until(due); }
};

FramePacer::Timer& MachineTimer()
{
    static SteadyTimer timer;  // keeps nothing that changes
    return timer;
}

}  // namespace

FramePacer::FramePacer() : FramePacer(MachineTimer()) {}

float FramePacer::AwaitFrame(int targetRate, int refreshRate)
{
    const Steady::duration length = FrameLength(targetRate, refreshRate);
    if (std::exchange(m_IsRestarted, false))
        m_Began = m_Due = m_Timer.Now() - length;
    // With 10 ms frames and the last due at 100, a call at 105 sleeps until 110. A call at 125
    // goes on at once, and the next frame is due at 135.
    m_Due = std::max(m_Due + length, m_Timer.Now());
    m_Timer.SleepUntil(m_Due);

    const Steady::time_point before = std::exchange(m_Began, m_Timer.Now());
    return std::chrono::duration<float>(m_Began - before).count();
}

bool FramePacer::IsAhead(int targetRate, int refreshRate)
{
    // After a restart m_Due is stale, so the answer is no.
    return !m_IsRestarted && m_Due + FrameLength(targetRate, refreshRate) > m_Timer.Now();
}

}  // namespace engine
