/*
 * Checks calendar arithmetic, formatting, strict parsing and time zones against dates worked out
 * beforehand. Most tests need no host, but local time asks the provided Clock for the current time
 * and for its offset from UTC. WesternClock answers with fixed values, so the results don't depend
 * on the machine.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Clock.h"
#include "engine/core/Host.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Five hours behind UTC, and four once summer time has begun.
class WesternClock : public Clock {
public:
    double RealSeconds() override { return 1; }
    int64_t UtcTicks() override { return DateTime(2024, 1, 1, 3, 30).Ticks(); }
    int UtcOffsetSeconds(int64_t ticks) override
    {
        // The ticks are UTC: 7:00 there is 2:00 at five hours behind, the moment the clocks go
        // forward.
        return (DateTime(ticks) < DateTime(2024, 3, 10, 7) ? -5 : -4) * 3600;
    }
    uint32_t NextSeed() override { return 1; }
};

TEST(DateTime, TheCalendar)
{
    const DateTime date(2024, 12, 31, 23, 59, 58);
    EXPECT_EQ(date.DayOfYear(), 366);
    EXPECT_EQ(date.ToString("dddd d MMM yy, h:mm tt 'sharp'"), "Tuesday 31 Dec 24, 11:59 PM sharp");
    EXPECT_EQ(date.AddSeconds(2), DateTime(2025, 1, 1));
    // February 2025 has no 31st, so the day is pulled back to the month's last.
    EXPECT_EQ(date.AddMonths(2).Date(), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime::FromEpochMilliseconds(1735689598001), date.AddMilliseconds(1));
    EXPECT_EQ(date.ToEpochMilliseconds(), 1735689598000);
    EXPECT_THROW(DateTime(2100, 2, 29), std::out_of_range);
}

TEST(DateTime, WildValuesStopAtTheEnds)
{
    EXPECT_EQ(DateTime::FromEpochMilliseconds(INT64_MAX).ToString(), "12/31/9999 23:59:59");
    EXPECT_EQ(DateTime::Epoch().AddDays(-1e30).ToString(), "01/01/0001 00:00:00");
    // The true difference doesn't fit in a TimeSpan, so it stops at the largest one instead of
    // wrapping round.
    EXPECT_EQ(TimeSpan::Max() - TimeSpan::Min(), TimeSpan::Max());
}

TEST(DateTime, ExactParsing)
{
    const auto parse = [](const char* text) { return DateTime::ParseExact(text, "yyyy/MM/dd HH:mm"); };
    EXPECT_EQ(parse("2024/02/29 23:59"), DateTime(2024, 2, 29, 23, 59));
    // In turn: nothing, a one-digit month, the 29th in a common year, month 13, hour 24, a
    // trailing blank, other separators and the year 0.
    for (const char* text : {"", "2024/2/29 23:59", "2023/02/29 23:59", "2024/13/01 00:00", "2024/02/29 24:00",
                             "2024/02/29 23:59 ", "2024-02-29 23:59", "0000/01/01 00:00"})
        EXPECT_FALSE(parse(text)) << text;
    EXPECT_EQ(DateTime::ParseExact("3.11.24 05.25", "d.M.yy ss.ff"), DateTime(2024, 11, 3).AddSeconds(5.25));
}

TEST(DateTime, LocalTimeFollowsTheHostsZone)
{
    WesternClock clock;
    const Host::Provision<Clock> provision(clock);
    // 3:30 UTC less five hours falls on the evening before, which is also in the previous year.
    EXPECT_EQ(DateTime::Now().ToString("H:mm:ss zzz dd/MM/yy"), "22:30:00 -05:00 31/12/23");
    EXPECT_EQ(DateTime::Now().ToEpochMilliseconds(), DateTime::UtcNow().ToEpochMilliseconds());
    // The hours straddle the change: 6:30 UTC becomes 1:30 and 7:30 becomes 3:30, and both must
    // find their way back.
    for (int hour = 0; hour < 24; ++hour) {
        const DateTime utc(2024, 3, 10, hour, 30, 0, DateTime::Kind::Utc);
        EXPECT_EQ(utc.ToLocalTime().ToUniversalTime(), utc) << hour;
    }
}

TEST(TimeSpan, PartsCarryTheSign)
{
    const TimeSpan span = -TimeSpan(1, 2, 3, 4, 500);
    EXPECT_EQ(span.Hours(), -2);
    // 86400 + 7200 + 180 + 4.5 seconds, all negative.
    EXPECT_EQ(span.TotalSeconds(), -93784.5);
    EXPECT_EQ(span.ToString(), "-1.02:03:04.5000000");
    EXPECT_EQ(TimeSpan::FromMinutes(61).ToString(), "01:01:00");
}

}  // namespace
}  // namespace engine
