#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time, in ticks of 100 ns. Arithmetic stops at Min() and Max() instead of overflowing.
class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_Ticks(ticks) {}
    TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return {}; }
    static constexpr TimeSpan Max() { return TimeSpan(std::numeric_limits<int64_t>::max()); }
    static constexpr TimeSpan Min() { return TimeSpan(-Max().m_Ticks); }

    // These round to whole milliseconds.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
    static TimeSpan FromMinutes(double minutes) { return FromMilliseconds(minutes * 60'000); }
    static TimeSpan FromHours(double hours) { return FromMilliseconds(hours * 3'600'000); }
    static TimeSpan FromDays(double days) { return FromMilliseconds(days * 86'400'000); }

    constexpr int64_t Ticks() const { return m_Ticks; }

    // The parts of "d.hh:mm:ss.fff", each with the span's sign.
    int Days() const { return static_cast<int>(m_Ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(m_Ticks / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(m_Ticks / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(m_Ticks / kTicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(m_Ticks / kTicksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(m_Ticks) / kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(m_Ticks) / kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(m_Ticks) / kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(m_Ticks) / kTicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(m_Ticks) / kTicksPerMillisecond; }

    // The span without its sign.
    TimeSpan Duration() const { return m_Ticks < 0 ? -*this : *this; }
    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-() const { return *this < Min() ? Max() : TimeSpan(-m_Ticks); }
    TimeSpan operator-(TimeSpan other) const { return *this + -other; }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t m_Ticks = 0;
};

enum class Weekday { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

std::string_view EnumName(Weekday day);

// A reading of the calendar and the clock, in ticks of 100 ns from the start of year 1. It knows whether it is UTC or
// local, but comparing and subtracting look at the ticks alone. Values stop at Min() and Max(), the end of year 9999.
class DateTime {
public:
    enum class Kind : uint8_t { Unspecified, Utc, Local };

    static constexpr int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;
    static constexpr int64_t kEpochTicks = 719'162 * TimeSpan::kTicksPerDay;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, Kind kind = Kind::Unspecified)
        : m_Ticks(ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks)), m_Kind(kind)
    {
    }
    // Throws std::out_of_range when the calendar has no such moment.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, Kind kind = Kind::Unspecified);

    static constexpr DateTime Min() { return {}; }
    static constexpr DateTime Max() { return DateTime(kMaxTicks); }
    // The start of 1970, UTC.
    static constexpr DateTime Epoch() { return DateTime(kEpochTicks, Kind::Utc); }
    static DateTime FromEpochMilliseconds(int64_t milliseconds);

    // By the host's clock and time zone.
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }
    static DateTime Today() { return Now().Date(); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Reads text that matches the pattern to the character. Patterns are those of ToString, with only the numeric
    // fields yyyy, yy, M, d, H, m, s and f.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern,
                                              Kind kind = Kind::Unspecified);

    constexpr int64_t Ticks() const { return m_Ticks; }
    Kind GetKind() const { return m_Kind; }
    // The same reading, marked as another kind.
    DateTime WithKind(Kind kind) const { return DateTime(m_Ticks, kind); }
    // An unspecified reading is taken to be of the other kind.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;
    // A local reading is converted first; an unspecified one is taken as UTC.
    int64_t ToEpochMilliseconds() const;

    int Year() const;
    int Month() const;      // from 1
    int Day() const;        // from 1
    int DayOfYear() const;  // from 1
    Weekday DayOfWeek() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_Ticks % TimeSpan::kTicksPerDay); }
    // The midnight that began the day.
    DateTime Date() const { return *this - TimeOfDay(); }

    DateTime AddTicks(int64_t ticks) const { return *this + TimeSpan(ticks); }
    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }
    // A day that the new month lacks becomes its last.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(12 * years); }

    // The pattern's fields are yyyy, yy, M (MMM and MMMM by name), d (ddd and dddd the weekday), H, h, m, s, f to
    // fffffff, tt (AM or PM) and zzz (the offset from UTC); a doubled letter pads to two digits. Anything else, and
    // what is 'quoted' or follows a backslash, stands for itself. No pattern means "MM/dd/yyyy HH:mm:ss".
    std::string ToString(std::string_view pattern = {}) const;
    std::string ToShortDateString() const { return ToString("MM/dd/yyyy"); }
    std::string ToShortTimeString() const { return ToString("HH:mm"); }

    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(m_Ticks) + span).Ticks(), m_Kind); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_Ticks - other.m_Ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    bool operator==(const DateTime& other) const { return m_Ticks == other.m_Ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return m_Ticks <=> other.m_Ticks; }

private:
    int64_t m_Ticks = 0;
    Kind m_Kind = Kind::Unspecified;
};

}  // namespace engine
