#pragma once

#include "Prelude.h"
#include "engine/core/DateTime.h"

// Seconds or milliseconds since the start of 1970.
namespace grumm::DateTime_Epoch {

// Gives UTC.
inline DateTime FromUnixTime(std::int64_t unixTime, bool millis)
{
    return DateTime::Epoch().AddMilliseconds(static_cast<double>(unixTime) * (millis ? 1 : 1000));
}

// Takes the date as it reads, whatever its zone. Halves round to even.
inline std::int64_t ToUnixTime(DateTime date, bool millis)
{
    const TimeSpan span = date - DateTime::Epoch();
    return TruncateToLong(std::nearbyint(millis ? span.TotalMilliseconds() : span.TotalSeconds()));
}

}  // namespace grumm::DateTime_Epoch
