/*
 * Formats time spans as countdowns or ages. The words for days come from a shared text source,
 * which has to be set before they are needed.
 */
#include "base/text/TimespanExtension.h"

#include <cmath>

namespace grumm::TimespanExtension {

namespace {

Static<Ref<ITextSource>> s_TextSource;

}  // namespace

void SetTextSource(Ref<ITextSource> source)
{
    *s_TextSource = std::move(source);
}

std::string ToReadableString(TimeSpan span, bool shortenToDays, bool clampNegative)
{
    if (clampNegative && span < TimeSpan::Zero())
        span = TimeSpan::Zero();
    // Rounding up leaves the singular for exactly one day: 1.2 days already count as 2.
    if (shortenToDays && span.TotalDays() >= 1)
        return FormatNumber("Day", "Days", std::ceil(span.TotalDays()));
    // Days are folded into the hours, so 1 day and 2 hours show as 26.
    return Format("{0:00}:{1:00}:{2:00}", span.Days() * 24 + span.Hours(), span.Minutes(), span.Seconds());
}

std::string FormatNumber(std::string_view singularId, std::string_view pluralId, double value)
{
    const Ref<ITextSource>& source = *s_TextSource;
    if (!source)
        return {};
    return Format(source->LocalisedText(value >= 1 && value < 2 ? singularId : pluralId), value);
}

std::string ToReadableAgeString(TimeSpan span)
{
    constexpr double kDaysPerYear = 365.25;
    return ToText(span.Days() / kDaysPerYear, "0");
}

}  // namespace grumm::TimespanExtension
