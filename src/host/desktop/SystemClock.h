/*
 * Gives the engine elapsed time, the date, the local offset and random seeds from the machine.
 */
#pragma once

#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

// The machine's clocks and time zone.
class SystemClock final : public Clock {
public:
    double RealSeconds() override;
    int64_t UtcTicks() override;
    int UtcOffsetSeconds(int64_t utcTicks) override;
    uint32_t NextSeed() override;

private:
    // RealSeconds counts from here, the moment of construction.
    std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
    uint32_t m_SeedsGiven = 0;
};

}  // namespace engine
