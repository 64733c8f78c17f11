/*
 * Moves a cursor along a list of events sorted by time and calls those it passes. UpdateTime turns
 * an absolute time into a step for the cursor, and AddTimeLooped cuts that step at the ends of the
 * clip. AddTimeClamped is where events fire, and the other ways to place the cursor are silent.
 */
#include "track/objects/obstacles/EventTimeline.h"

#include <ranges>

namespace grumm {
namespace {

void FireBetween(auto&& events, float from, float to)
{
    for (const EventData& event : events) {
        if (event.m_Time < from || event.m_Time > to)
            continue;
        for (const BoundCall& call : event.m_Event)
            call();
    }
}

}  // namespace

DESCRIBE(EventData)
{
    FIELD(m_Time);
    FIELD(m_Event);
}

EventTimeline::EventTimeline(std::vector<EventData> events, WrapMode wrapMode, float length)
    : m_Events(std::move(events)), m_WrapMode(wrapMode), m_Length(length)
{
    // Stable, so events with equal times fire in their given order when the cursor runs forwards.
    std::ranges::stable_sort(m_Events, {}, &EventData::m_Time);
}

void EventTimeline::SetTime(float time)
{
    m_TotalTime = time;
    // In a loop of length 4, -1 becomes -1 + 4 = 3, and 0 becomes 4, the same point of the loop.
    if (Clamps())
        m_ClampedTime = Clamp(time, 0, m_Length);
    else if (Loops())
        m_ClampedTime = std::fmod(time, m_Length) + (time <= 0 ? m_Length : 0);
}

void EventTimeline::UpdateTime(float time)
{
    // A clamped step is measured from the cursor, so going from 6 to 5 in a clip of length 4 is no
    // move. A loop needs the full difference, which may span several laps; an infinite one would
    // never be used up.
    if (std::exchange(m_FirstUpdate, false))
        SetTime(time);
    else if (Clamps())
        AddTimeClamped(Clamp(time, 0, m_Length) - m_ClampedTime);
    else if (Loops() && std::isfinite(time))
        AddTimeLooped(time - m_TotalTime);
    else
        return;
    m_TotalTime = time;
}

void EventTimeline::AddTimeLooped(float delta)
{
    const bool forwards = delta > 0;
    // With length 4, cursor 3 and delta 2, this fires from 3 to 4, wraps to 0, then fires from 0
    // to 1.
    for (double left = std::abs(delta); left > 0;) {
        const float room = forwards ? m_Length - m_ClampedTime : m_ClampedTime;
        if (left < room)
            return AddTimeClamped(float(forwards ? left : -left));
        // Passing the whole length lets the clamp land exactly on the end, and a tiny room is not
        // dismissed as no move.
        if (room > 0)
            AddTimeClamped(forwards ? m_Length : -m_Length);
        m_ClampedTime = forwards ? 0 : m_Length;
        left -= room;
    }
}

void EventTimeline::AddTimeClamped(float delta)
{
    if (Approximately(delta, 0.f))
        return;
    const float target = Clamp(m_ClampedTime + delta, 0, m_Length);
    if (target > m_ClampedTime)
        FireBetween(m_Events, m_ClampedTime, target);
    else
        FireBetween(std::views::reverse(m_Events), target, m_ClampedTime);
    m_ClampedTime = target;
}

}  // namespace grumm
