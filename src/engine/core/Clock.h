#pragma once

#include <cstdint>

namespace engine {

// The host's clocks: the machine's in the window, virtual ones in the driver and in tests.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since the program started. It never goes back, and it moves within a frame.
    virtual double RealSeconds() = 0;
    // The date, in ticks of 100 ns since the start of year 1.
    virtual int64_t UtcTicks() = 0;
    // How far local time is ahead of UTC at that date.
    virtual int UtcOffsetSeconds(int64_t utcTicks) = 0;
    // A seed for a random source that should differ from run to run.
    virtual uint32_t NextSeed() = 0;
};

}  // namespace engine
