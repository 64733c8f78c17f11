#pragma once

#include <array>
#include <string>

namespace grumm {

// The figures of the Helpers window that are renewed once a second: the frame rate and three stopwatches.
class FrameRateMeter {
public:
    static constexpr int kStopwatchCount = 3;

    // With one decimal; empty during the first second.
    struct Figures {
        std::string current, lowest, average, highest;
    };

    struct Stopwatch {
        float start = 0;  // real seconds since start-up
        std::string shown;
    };

    // Counts a frame. True when that completes a second, whose remainder carries into the next.
    bool CountFrame(float unscaledDelta);
    void ResetFPS();
    void RestartStopwatch(int index);

    const Figures& Shown() const { return m_Shown; }
    const std::array<Stopwatch, kStopwatchCount>& Stopwatches() const { return m_Stopwatches; }

private:
    void TakeRate(float rate);

    Figures m_Shown;
    std::array<Stopwatch, kStopwatchCount> m_Stopwatches;
    int m_Frames = 0;
    float m_Timeleft = 0;
    float m_MinFPS = 100;
    float m_MaxFPS = 0;
    float m_FPSCount = 0;
    float m_FPSTotal = 0;
};

}  // namespace grumm
