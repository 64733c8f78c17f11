/*
 * Reads elapsed time from the steady clock, which setting the machine's time does not disturb, and
 * dates from the system clock.
 */
#include "host/desktop/SystemClock.h"

#include "engine/core/DateTime.h"
#include "engine/math/Random.h"

#include <ctime>

namespace engine {

double SystemClock::RealSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
}

int64_t SystemClock::UtcTicks()
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
    return DateTime::kEpochTicks +
           std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int SystemClock::UtcOffsetSeconds(int64_t utcTicks)
{
    const std::time_t moment = (utcTicks - DateTime::kEpochTicks) / TimeSpan::kTicksPerSecond;
    std::tm local{};
    // Two hours east of Greenwich gives 7200; a moment that cannot be converted counts as UTC.
    return localtime_r(&moment, &local) ? int(local.tm_gmtoff) : 0;
}

uint32_t SystemClock::NextSeed()
{
    // The counter keeps seeds asked for within one tick from starting alike.
    return uint32_t(RandomSource(uint64_t(UtcTicks() + ++m_SeedsGiven)).NextBits());
}

}  // namespace engine
