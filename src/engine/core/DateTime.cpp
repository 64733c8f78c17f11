/*
 * Converts between ticks and calendar fields, between local time and UTC, and between moments and
 * text. The calendar itself comes from std::chrono, whose day count is shifted to the one that
 * starts at year 1. Printing and parsing split a pattern into the same tokens, though parsing
 * accepts fewer fields. The current time and the local offset come from the host's Clock, so
 * UtcNow and the conversions between local time and UTC need one to be present.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Host.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

constexpr int kLastYear = 9999;
constexpr int kFractionDigits = 7;
// std::chrono counts days from 1970 and ticks count from year 1; this is the distance between the
// two.
constexpr int64_t kEpochDay = DateTime::kEpochTicks / TimeSpan::kTicksPerDay;

constexpr std::string_view kWeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

// A moment by its fields, which may not name one.
struct Fields {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int ticks = 0;

    std::optional<int64_t> ToTicks() const
    {
        const auto within = [](int value, int min, int max) { return value >= min && value <= max; };
        // The month is tested before the day, because DaysInMonth throws for a month that does not
        // exist.
        if (!within(year, 1, kLastYear) || !within(month, 1, 12) ||
            !within(day, 1, DateTime::DaysInMonth(year, month)) || !within(hour, 0, 23) || !within(minute, 0, 59) ||
            !within(second, 0, 59))
            return std::nullopt;
        const std::chrono::sys_days date = std::chrono::year(year) / month / day;
        return (kEpochDay + date.time_since_epoch().count()) * TimeSpan::kTicksPerDay +
               TimeSpan(hour, minute, second).Ticks() + ticks;
    }
};

std::chrono::year_month_day CalendarDate(DateTime date)
{
    return std::chrono::sys_days(std::chrono::days(date.Ticks() / TimeSpan::kTicksPerDay - kEpochDay));
}

TimeSpan UtcOffsetAt(DateTime utc)
{
    return TimeSpan::FromSeconds(Host::Get<Clock>().UtcOffsetSeconds(utc.Ticks()));
}

// A piece of a pattern: a run of one field's letter, or literal text.
struct Token {
    char field;  // 0 for literal text
    std::string_view text;

    int Width() const { return static_cast<int>(text.size()); }
};

// Takes one token off the front of the pattern, which must not be empty: "yyyy-MM" gives "yyyy",
// "-" and "MM" in turn. The token's text is a view into the pattern and must not outlive it.
Token TakeToken(std::string_view& pattern)
{
    const auto take = [&pattern](size_t count) {
        const std::string_view taken = pattern.substr(0, count);
        pattern.remove_prefix(taken.size());
        return taken;
    };
    const char first = pattern.front();
    if (Contains("yMdHhmsftz", first))
        return {first, take(pattern.find_first_not_of(first))};
    // A backslash makes the next character literal. At the end of the pattern it stands alone and
    // gives empty text.
    if (first == '\\')
        return {0, take(2).substr(1)};
    if (first != '\'')
        return {0, take(1)};
    take(1);
    // Without a closing quote, the rest of the pattern is the literal text.
    const std::string_view quoted = take(pattern.find('\''));
    take(1);
    return {0, quoted};
}

std::string Padded(int64_t number, int width)
{
    return PadLeft(std::to_string(number), width, '0');
}

// For March, widths 1 to 4 give "3", "03", "Mar" and "March".
std::string NameOrNumber(std::string_view name, int number, int width)
{
    if (width <= 2)
        return Padded(number, width);
    return std::string(width == 3 ? name.substr(0, 3) : name);
}

std::string OffsetText(DateTime date, int width)
{
    const TimeSpan offset = date - date.ToUniversalTime();
    // The sign is written by hand, since the hours and minutes come from the length without it.
    // Half past five behind UTC gives "-05:30" at width 3, and "-5" at width 1.
    const std::string hours = (offset.Ticks() < 0 ? "-" : "+") + Padded(offset.Duration().Hours(), std::min(width, 2));
    return width <= 2 ? hours : hours + ':' + Padded(offset.Duration().Minutes(), 2);
}

std::string TokenText(DateTime date, const Token& token)
{
    const int width = token.Width();
    switch (token.field) {
    case 'y': return Padded(width <= 2 ? date.Year() % 100 : date.Year(), width);
    case 'M': return NameOrNumber(kMonthNames[date.Month() - 1], date.Month(), width);
    case 'd': return NameOrNumber(EnumName(date.DayOfWeek()), date.Day(), width);
    case 'H': return Padded(date.Hour(), width);
    // Midnight and noon are both 12: hour 0 gives 11 % 12 + 1 = 12, and hour 13 gives 24 % 12 + 1
    // = 1.
    case 'h': return Padded((date.Hour() + 11) % 12 + 1, width);
    case 'm': return Padded(date.Minute(), width);
    case 's': return Padded(date.Second(), width);
    // Padded to all seven digits before it is cut, to keep the leading zeros: 50000 ticks, or 5
    // ms, are "0050000", and "fff" shows "005". Digits beyond the width are dropped, not rounded.
    case 'f': return Padded(date.Ticks() % TimeSpan::kTicksPerSecond, kFractionDigits).substr(0, width);
    case 't': return std::string(date.Hour() < 12 ? "AM" : "PM").substr(0, width);
    case 'z': return OffsetText(date, width);
    default: return std::string(token.text);
    }
}

// A single letter stands for one or two digits, and a run for exactly as many.
std::optional<int> TakeNumber(std::string_view& text, const Token& token)
{
    // So "d" takes "7" as well as "12", while "dd" refuses "7". A lone "f" stays at one digit, as
    // the digit's worth depends on the width of the run.
    const size_t most = token.Width() == 1 && token.field != 'f' ? 2 : token.text.size();
    const std::string_view digits = text.substr(0, std::min(most, text.find_first_not_of("0123456789")));
    text.remove_prefix(digits.size());
    return digits.size() >= token.text.size() ? ParseInt(digits) : std::nullopt;
}

int YearOfTwoDigits(int digits)
{
    // 49 means 2049, and 50 means 1950.
    return digits + (digits < 50 ? 2000 : 1900);
}

bool Store(Fields& fields, const Token& token, int number)
{
    switch (token.field) {
    case 'y': fields.year = token.Width() <= 2 ? YearOfTwoDigits(number) : number; return true;
    case 'M': fields.month = number; return true;
    case 'd': fields.day = number; return true;
    case 'H': fields.hour = number; return true;
    case 'm': fields.minute = number; return true;
    case 's': fields.second = number; return true;
    case 'f':
        fields.ticks = number;
        // Scales the fraction to ticks: "fff" reading 250 is multiplied by 10 four times, giving
        // 2500000 ticks, a quarter of a second.
        for (int digits = token.Width(); digits < kFractionDigits; ++digits)
            fields.ticks *= 10;
        return token.Width() <= kFractionDigits;
    // The 12-hour clock, AM or PM and the offset can be printed but not parsed; a pattern with one
    // of them makes ParseExact give nothing.
    default: return false;
    }
}

bool Match(std::string_view& text, const Token& token, Fields& fields)
{
    if (token.field) {
        const std::optional<int> number = TakeNumber(text, token);
        return number && Store(fields, token, *number);
    }
    if (!text.starts_with(token.text))
        return false;
    text.remove_prefix(token.text.size());
    return true;
}

}  // namespace

// The 24.0 makes the whole sum a double, so large parts cannot overflow an int; FromMilliseconds
// then holds the result within the range.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : TimeSpan(FromMilliseconds((((days * 24.0 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds))
{
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds)
{
    constexpr auto kLimit = static_cast<double>(Max().Ticks() / kTicksPerMillisecond);
    // NaN would pass the comparison below and reach llround, which has no defined result for it.
    if (std::isnan(milliseconds))
        return Zero();
    if (std::abs(milliseconds) > kLimit)
        return milliseconds > 0 ? Max() : Min();
    return TimeSpan(std::llround(milliseconds) * kTicksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const
{
    // The limit is moved to the other side of the comparison, so that the test itself cannot
    // overflow. A sum out of range stops at Max or Min.
    if (other.m_Ticks > 0 && m_Ticks > Max().m_Ticks - other.m_Ticks)
        return Max();
    if (other.m_Ticks < 0 && m_Ticks < Min().m_Ticks - other.m_Ticks)
        return Min();
    return TimeSpan(m_Ticks + other.m_Ticks);
}

std::string TimeSpan::ToString() const
{
    // The parts are taken from the length without its sign, or each would carry its own minus.
    // Ninety and a half seconds below zero give "-00:01:30.5000000".
    const TimeSpan length = Duration();
    std::string text = m_Ticks < 0 ? "-" : "";
    if (length.Days() > 0)
        FormatTo(text, "{0}.", length.Days());
    FormatTo(text, "{0:00}:{1:00}:{2:00}", length.Hours(), length.Minutes(), length.Seconds());
    if (const int64_t fraction = length.m_Ticks % kTicksPerSecond; fraction > 0)
        FormatTo(text, ".{0:d7}", fraction);
    return text;
}

std::string_view EnumName(Weekday day)
{
    // The remainder keeps a value outside the week from reading past the table.
    return kWeekdayNames[static_cast<size_t>(day) % std::size(kWeekdayNames)];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, Kind kind) : m_Kind(kind)
{
    const std::optional<int64_t> ticks = Fields{year, month, day, hour, minute, second}.ToTicks();
    // Fields that name no moment throw here, while ParseExact answers the same check with nothing.
    if (!ticks)
        throw std::out_of_range(
            Format("The calendar has no {0}/{1}/{2} {3}:{4:00}:{5:00}", year, month, day, hour, minute, second));
    m_Ticks = *ticks;
}

DateTime DateTime::FromEpochMilliseconds(int64_t milliseconds)
{
    return Epoch().AddMilliseconds(static_cast<double>(milliseconds));
}

DateTime DateTime::UtcNow()
{
    return DateTime(Host::Get<Clock>().UtcTicks(), Kind::Utc);
}

bool DateTime::IsLeapYear(int year)
{
    return std::chrono::year(year).is_leap();
}

int DateTime::DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        throw std::out_of_range(Format("The calendar has no month {0}", month));
    return static_cast<unsigned>((std::chrono::year(year) / month / std::chrono::last).day());
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern, Kind kind)
{
    // Fields that the pattern does not mention keep their defaults, so "HH:mm" alone gives a time
    // on the first day of year 1.
    Fields fields;
    while (!pattern.empty())
        if (!Match(text, TakeToken(pattern), fields))
            return std::nullopt;
    const std::optional<int64_t> ticks = fields.ToTicks();
    // The text must be used up exactly; anything left over after the pattern's end fails.
    if (!text.empty() || !ticks)
        return std::nullopt;
    return DateTime(*ticks, kind);
}

DateTime DateTime::ToLocalTime() const
{
    // A date that is not marked local is taken to be in UTC.
    return m_Kind == Kind::Local ? *this : (*this + UtcOffsetAt(*this)).WithKind(Kind::Local);
}

DateTime DateTime::ToUniversalTime() const
{
    if (m_Kind == Kind::Utc)
        return *this;
    // The offset depends on the very moment that is sought, and near a change of the clocks a first guess is wrong.
    const DateTime guess = *this - UtcOffsetAt(*this);
    // Say the offset goes from +1 to +2 hours at 01:00 UTC. Local 01:30, read as if it were UTC,
    // finds +2 and guesses 23:30 the day before; the offset there is +1, which gives the right
    // 00:30.
    return (*this - UtcOffsetAt(guess)).WithKind(Kind::Utc);
}

int64_t DateTime::ToEpochMilliseconds() const
{
    const DateTime utc = m_Kind == Kind::Local ? ToUniversalTime() : *this;
    return (utc - Epoch()).Ticks() / TimeSpan::kTicksPerMillisecond;
}

int DateTime::Year() const
{
    return static_cast<int>(CalendarDate(*this).year());
}

int DateTime::Month() const
{
    return static_cast<unsigned>(CalendarDate(*this).month());
}

int DateTime::Day() const
{
    return static_cast<unsigned>(CalendarDate(*this).day());
}

int DateTime::DayOfYear() const
{
    // Days drops the time of day, and the 1 added makes 1 January day 1.
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

Weekday DateTime::DayOfWeek() const
{
    // c_encoding counts from Sunday as 0, the order in which kWeekdayNames is laid out.
    return static_cast<Weekday>(std::chrono::weekday(CalendarDate(*this)).c_encoding());
}

DateTime DateTime::AddMonths(int months) const
{
    // Counts months from year 0 with January as 0, so that division gives the year and the
    // remainder the month. A negative total divides to a year below 1 and is caught before the
    // remainder is taken.
    const int64_t total = int64_t{Year()} * 12 + (Month() - 1) + months;
    const int year = static_cast<int>(total / 12);
    if (year < 1 || year > kLastYear)
        return (year < 1 ? Min() : Max()).WithKind(m_Kind);
    const int month = static_cast<int>(total % 12) + 1;
    // The day is held to the new month's length: 31 January 2024 plus one month is 29 February.
    // The time of day is added back, since the constructor is given only the date.
    return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))).WithKind(m_Kind) + TimeOfDay();
}

std::string DateTime::ToString(std::string_view pattern) const
{
    if (pattern.empty())
        pattern = "MM/dd/yyyy HH:mm:ss";
    std::string text;
    // Each call takes at least one character off the pattern, so the loop ends.
    while (!pattern.empty())
        text += TokenText(*this, TakeToken(pattern));
    return text;
}

}  // namespace engine
