/*
 * Corrects the device's clock by one offset, held in s_Delta and mirrored in the device store. A
 * server time sets the offset; the conversions add it on the way to a date and subtract it on the
 * way back. The first use loads the stored value, so a known correction applies before the server
 * has answered.
 */
#include "TessNet/config/TessNetTime.h"

#include "engine/core/Strings.h"
#include "engine/device/Prefs.h"

namespace grumm {

namespace {

constexpr int64_t kLastEpoch = (DateTime::kMaxTicks - DateTime::kEpochTicks) / TimeSpan::kTicksPerMillisecond;

Static<std::optional<int64_t>> s_Delta;

int64_t DeviceEpoch()
{
    // The offset must stay out of this reading: LoadDelta calls it while s_Delta is still empty,
    // and would otherwise call itself.
    return TessNetTime::ConvertToEpoch(DateTime::UtcNow(), false);
}

// An offset that leads out of the calendar is damaged, and would make every reading of the clock throw.
int64_t LoadDelta()
{
    const int64_t stored = ParseLong(Prefs::Get(TessNetTime::kCachedDelta)).value_or(0);
    const int64_t now = DeviceEpoch();
    // The corrected time must be above 0 and at most kLastEpoch. With now at 1000, a stored -999
    // is kept and -1000 is dropped.
    return stored > -now && stored <= kLastEpoch - now ? stored : 0;
}

}  // namespace

int64_t TessNetTime::ServerDeltaMillis()
{
    if (!*s_Delta)
        *s_Delta = LoadDelta();
    return **s_Delta;
}

void TessNetTime::SetServerDeltaMillis(int64_t delta)
{
    // An unchanged offset costs no write to the store.
    if (delta == ServerDeltaMillis())
        return;
    *s_Delta = delta;
    Prefs::Set(kCachedDelta, std::to_string(delta));
    Prefs::Save();
}

void TessNetTime::SynchroniseWithServerTime(int64_t serverEpoch)
{
    if (serverEpoch > 0 && serverEpoch <= kLastEpoch)
        SetServerDeltaMillis(serverEpoch - DeviceEpoch());
}

DateTime TessNetTime::UtcNow()
{
    return EpochToDateTime(DeviceEpoch(), true);
}

DateTime TessNetTime::EpochToDateTime(int64_t epoch, bool includeOffset)
{
    const DateTime date = DateTime::FromEpochMilliseconds(epoch);
    return includeOffset ? date.AddTicks(ServerDeltaMillis() * TimeSpan::kTicksPerMillisecond) : date;
}

int64_t TessNetTime::ConvertToEpoch(DateTime date, bool includeOffset)
{
    const int64_t epoch = (date - DateTime::Epoch()).Ticks() / TimeSpan::kTicksPerMillisecond;
    return includeOffset ? epoch - ServerDeltaMillis() : epoch;
}

}  // namespace grumm
