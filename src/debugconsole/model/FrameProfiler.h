#pragma once

#include <array>

namespace grumm {

// How long the last frames took, and how much of that went into drawing. In seconds.
class FrameProfiler {
public:
    static constexpr int kSampleCount = 128;
    using Samples = std::array<float, kSampleCount>;

    bool IsRecording() const { return m_Profiler; }
    void SetRecording(bool recording) { m_Profiler = recording; }

    // Called in this order each frame. They do nothing unless it records.
    void SampleFrame(float delta);
    void StampRenderStart();
    void SampleRender();

    // Both begin at the slot that is about to be written and go back in time from there.
    Samples FrameTimes() const { return Backwards(m_ProfilerFrames); }
    Samples RenderTimes() const { return Backwards(m_ProfilerRenderFrames); }

private:
    Samples Backwards(const Samples& ring) const;

    Samples m_ProfilerFrames{};
    Samples m_ProfilerRenderFrames{};
    int m_ProfilerIndex = 0;
    float m_ProfilerRenderTime = 0;
    bool m_Profiler = false;
};

}  // namespace grumm
