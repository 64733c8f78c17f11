#pragma once

#include "Prelude.h"
#include "engine/core/DateTime.h"
#include "engine/device/Setting.h"

namespace grumm {

// The clock for whatever the back end also judges by time: the device's UTC clock plus an offset, which each heartbeat
// renews and the device store keeps. An "epoch" is milliseconds since 1970. A date is converted by its reading alone,
// so a local one counts as if it were UTC.
class TessNetTime {
public:
    // The offset's milliseconds, as a decimal text.
    static constexpr Setting<std::string> kCachedDelta{"ServerTimeCachedDelta", "", Kept::Device};

    // The server's time minus the device's; 0 until known.
    static int64_t ServerDeltaMillis();
    static void SetServerDeltaMillis(int64_t delta);
    // A time that is not positive, or beyond the calendar, is ignored.
    static void SynchroniseWithServerTime(int64_t serverEpoch);

    // In whole milliseconds.
    static DateTime UtcNow();

    // With the offset, these turn an epoch of the device's clock into a date of the corrected one, and back.
    static DateTime EpochToDateTime(int64_t epoch, bool includeOffset);
    static DateTime ConvertToDateTime(int64_t epoch, bool includeOffset)
    {
        return EpochToDateTime(epoch, includeOffset);
    }
    static int64_t ConvertToEpoch(DateTime date, bool includeOffset);
    static int64_t DateTimeToEpoch(DateTime date, bool ignoreOffset) { return ConvertToEpoch(date, !ignoreOffset); }

    // 00:00:00 and 23:59:59 of the date's day, as epochs of the device's clock.
    static int64_t GetStartOfDay(DateTime date) { return ConvertToEpoch(date.Date(), true); }
    static int64_t GetEndOfDay(DateTime date) { return ConvertToEpoch(date.Date() + TimeSpan(23, 59, 59), true); }
};

}  // namespace grumm
