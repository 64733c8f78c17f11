#pragma once

#include <chrono>

namespace engine {

// Holds a loop to a frame rate by sleeping. A late frame is not made up for.
class FramePacer {
public:
    // Sleeps until the next frame is due, and gives the seconds since the last one began.
    float AwaitFrame(int targetRate, int refreshRate);
    // Forgets the time that has passed, after a pause.
    void Restart() { m_Began = m_Due = Steady::now(); }

private:
    using Steady = std::chrono::steady_clock;

    Steady::time_point m_Began = Steady::now();
    Steady::time_point m_Due = m_Began;
};

}  // namespace engine
