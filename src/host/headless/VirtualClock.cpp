#include "host/headless/VirtualClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint32_t VirtualClock::NextSeed()
{
    return uint32_t(m_Seeds.NextBits());
}

void VirtualClock::Advance(double seconds)
{
    m_Date += TimeSpan(std::llround(seconds * TimeSpan::kTicksPerSecond));
    // The creep is part of the frame's length, unless it overran the frame.
    m_RealSeconds = m_RealSecondsAtAdvance = std::max(m_RealSeconds, m_RealSecondsAtAdvance + seconds);
}

}  // namespace engine
