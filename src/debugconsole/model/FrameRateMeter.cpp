/*
 * Turns frame deltas into figures that change once per completed second, so the text is formatted
 * then and not on each frame.
 */
#include "debugconsole/model/FrameRateMeter.h"

#include "Prelude.h"

#include <fmt/format.h>

#include <algorithm>

namespace grumm {

bool FrameRateMeter::CountFrame(float unscaledDelta)
{
    ++m_Frames;
    m_Timeleft += unscaledDelta;
    if (m_Timeleft < 1)
        return false;
    // The rate uses the time that really passed: 60 frames in 1.02 s give 58.8, and the 0.02 s
    // left over goes to the next second.
    TakeRate(static_cast<float>(m_Frames) / m_Timeleft);
    for (Stopwatch& stopwatch : m_Stopwatches)
        stopwatch.shown = fmt::format("{:.2f}", static_cast<float>(Time::Real()) - stopwatch.start);
    m_Frames = 0;
    m_Timeleft -= 1;
    return true;
}

void FrameRateMeter::TakeRate(float rate)
{
    m_MinFPS = std::min(m_MinFPS, rate);
    m_MaxFPS = std::max(m_MaxFPS, rate);
    m_FPSCount += 1;
    m_FPSTotal += rate;
    const auto text = [](float value) { return fmt::format("{:.1f}", value); };
    // The average is the mean of the per-second rates.
    m_Shown = {text(rate), text(m_MinFPS), text(m_FPSTotal / m_FPSCount), text(m_MaxFPS)};
}

void FrameRateMeter::ResetFPS()
{
    FrameRateMeter fresh;
    // Only the stopwatches survive; the figures go empty and the second begun is dropped.
    fresh.m_Stopwatches = m_Stopwatches;
    *this = std::move(fresh);
}

void FrameRateMeter::RestartStopwatch(int index)
{
    m_Stopwatches.at(index).start = static_cast<float>(Time::Real());
}

}  // namespace grumm
