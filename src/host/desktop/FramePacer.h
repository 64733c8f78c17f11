#pragma once

#include <chrono>

namespace engine {

// Holds a loop to a frame rate by sleeping. A late frame is not made up for.
class FramePacer {
public:
    // Sleeps until the next frame is due, and gives the seconds since the last one began. The first frame after a
    // restart is due at once, and is given one frame's length.
    float AwaitFrame(int targetRate, int refreshRate);
    // Forgets the time that has passed, after a pause.
    void Restart() { m_IsRestarted = true; }

private:
    using Steady = std::chrono::steady_clock;

    Steady::time_point m_Began = Steady::now();
    Steady::time_point m_Due = m_Began;
    bool m_IsRestarted = true;
};

}  // namespace engine
