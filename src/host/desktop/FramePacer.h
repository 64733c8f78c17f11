#pragma once

#include <chrono>

namespace engine {

// Holds a loop to a frame rate by sleeping. A late frame is not made up for.
class FramePacer {
public:
    using Steady = std::chrono::steady_clock;

    // The time that the pacer reads and sleeps through: the machine's, or a test's own.
    class Timer {
    public:
        virtual ~Timer() = default;
        virtual Steady::time_point Now() = 0;
        // Returns at that time, or at once when it has passed.
        virtual void SleepUntil(Steady::time_point due) = 0;
    };

    // Paces by the machine's steady clock.
    FramePacer();
    explicit FramePacer(Timer& timer) : m_Timer(timer) {}

    // Sleeps until the next frame is due, and gives the seconds since the last one began. The first frame after a
    // restart is due at once, and is given one frame's length.
    float AwaitFrame(int targetRate, int refreshRate);
    // Whether the next frame is not due yet, so that there is time to spare before it.
    bool IsAhead(int targetRate, int refreshRate);
    // Forgets the time that has passed, after a pause.
    void Restart() { m_IsRestarted = true; }

private:
    Timer& m_Timer;
    Steady::time_point m_Began;
    Steady::time_point m_Due;
    bool m_IsRestarted = true;
};

}  // namespace engine
