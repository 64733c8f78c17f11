#pragma once

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/math/Random.h"

namespace engine {

// Time that passes only when it is told to, so that runs repeat. Real time also creeps a little at each reading, which
// lets a loop that works until its budget is spent come to an end.
class VirtualClock final : public Clock {
public:
    static constexpr double kCreepSeconds = 20e-6;

    // Noon on a Monday. The shipped calendars must cover it.
    static DateTime DefaultDate() { return DateTime(2027, 3, 1, 12, 0, 0, DateTime::Kind::Utc); }

    double RealSeconds() override { return m_RealSeconds += kCreepSeconds; }
    int64_t UtcTicks() override { return m_Date.Ticks(); }
    int UtcOffsetSeconds(int64_t) override { return m_UtcOffsetSeconds; }
    uint32_t NextSeed() override;

    // Moves real time and the date together.
    void Advance(double seconds);

    // These change the calendar alone, as a player might.
    void SetDate(DateTime utc) { m_Date = utc; }
    void ShiftDate(TimeSpan span) { m_Date += span; }
    void SetUtcOffsetSeconds(int seconds) { m_UtcOffsetSeconds = seconds; }

    // Chooses the sequence of seeds, and starts it again.
    void SetSeed(uint32_t seed) { m_Seeds.Seed(seed); }

private:
    double m_RealSeconds = 0;
    double m_RealSecondsAtAdvance = 0;
    DateTime m_Date = DefaultDate();
    int m_UtcOffsetSeconds = 0;
    RandomSource m_Seeds{1};
};

}  // namespace engine
