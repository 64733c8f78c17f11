/*
 * Keeps frame times and render times in two rings that share one index, which only SampleFrame
 * moves.
 */
#include "debugconsole/model/FrameProfiler.h"

#include "Prelude.h"

namespace grumm {

void FrameProfiler::SampleFrame(float delta)
{
    if (!m_Profiler)
        return;
    m_ProfilerFrames[m_ProfilerIndex] = delta;
    m_ProfilerIndex = (m_ProfilerIndex + 1) % kSampleCount;
}

void FrameProfiler::StampRenderStart()
{
    if (m_Profiler)
        m_ProfilerRenderTime = static_cast<float>(Time::Real());
}

void FrameProfiler::SampleRender()
{
    // When SampleFrame has run first, the index has already advanced, so this render time shares
    // its slot with the next frame sample.
    if (m_Profiler)
        m_ProfilerRenderFrames[m_ProfilerIndex] = static_cast<float>(Time::Real()) - m_ProfilerRenderTime;
}

FrameProfiler::Samples FrameProfiler::Backwards(const Samples& ring) const
{
    Samples samples{};
    // Adding kSampleCount keeps the slot from going negative: index 2 and i = 3 give 127.
    for (int i = 0; i < kSampleCount; ++i)
        samples[i] = ring[(m_ProfilerIndex - i + kSampleCount) % kSampleCount];
    return samples;
}

}  // namespace grumm
