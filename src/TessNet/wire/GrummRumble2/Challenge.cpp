/*
 * Reads the dates of an event challenge from their text on each call, as UTC, through one helper
 * that throws for text it cannot read.
 */
#include "TessNet/wire/GrummRumble2/Challenge.h"

#include "engine/core/Log.h"

namespace TessNetClient::GrummRumble2::Challenge {

using engine::DateTime;

namespace {

DateTime ParseDate(const std::string& text)
{
    const std::optional<DateTime> date = DateTime::ParseExact(text, "yyyy/MM/dd HH:mm", DateTime::Kind::Utc);
    if (!date)
        throw std::invalid_argument("Not a challenge date: " + text);
    return *date;
}

}  // namespace

DateTime TessnetEventChallenge::GetStartTime() const
{
    // Logged before the parse, so text that makes it throw is in the log already.
    engine::Log::Info(fmt::format("Testing date: {}", m_StartDate));
    return ParseDate(m_StartDate);
}

DateTime TessnetEventChallenge::GetEndTime() const
{
    return ParseDate(m_EndDate);
}

}  // namespace TessNetClient::GrummRumble2::Challenge
