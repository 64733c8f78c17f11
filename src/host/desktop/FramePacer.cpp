#include "host/desktop/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {
namespace {

constexpr int kDefaultRate = 60;

double FrameSeconds(int targetRate, int refreshRate)
{
    const int rate = targetRate > 0 ? targetRate : kDefaultRate;
    // Two clocks at nearly one rate would beat, so run a shade fast and let the display's own rhythm lead.
    const bool displayLeads = std::abs(rate - refreshRate) <= 1;
    return (displayLeads ? 0.99 : 1.0) / rate;
}

}  // namespace

float FramePacer::AwaitFrame(int targetRate, int refreshRate)
{
    const Steady::duration length =
        std::chrono::round<Steady::duration>(std::chrono::duration<double>(FrameSeconds(targetRate, refreshRate)));
    if (std::exchange(m_IsRestarted, false))
        m_Began = m_Due = Steady::now() - length;
    m_Due = std::max(m_Due + length, Steady::now());
    std::this_thread::sleep_until(m_Due);

    const Steady::time_point before = std::exchange(m_Began, Steady::now());
    return std::chrono::duration<float>(m_Began - before).count();
}

}  // namespace engine
