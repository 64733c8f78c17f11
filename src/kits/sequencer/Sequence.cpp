/*
 * Plays events and poses tracks along one clock. Update and SetRunningTime both go through MoveTo,
 * which sets the time, applies the tracks and updates the running events. A hook may change the
 * sequence in the middle of a step, so hooks are called through Notify, whose false result ends
 * that step or seek.
 */
#include "kits/sequencer/Sequence.h"

#include <ranges>

namespace kits {

DESCRIBE(SequenceTrack)
{
    FIELD(target);
    FIELD(position);
    FIELD(rotation);
    FIELD(scale);
}

DESCRIBE(Sequence)
{
    FIELD(m_Duration);
    FIELD(m_Tracks);
    FIELD(m_Events);
    METHOD(Play);
    METHOD(Pause);
    METHOD(Stop);
    METHOD(SetRunningTime);
}

void Sequence::OnLoaded()
{
    // Nulls go first because the sort reads each event's StartTime. Events that start together
    // keep their authored order, which is also their firing order.
    std::erase(m_Events, nullptr);
    std::ranges::stable_sort(m_Events, {}, &SequenceEvent::StartTime);
    if (m_Duration > 0)
        return;
    for (const SequenceTrack& track : m_Tracks)
        m_Duration = std::max(m_Duration, track.EndTime());
    for (const auto& event : m_Events)
        m_Duration = std::max(m_Duration, event->EndTime());
}

template <class... Args>
bool Sequence::Notify(SequenceEvent& event, Stage stage, void (SequenceEvent::*hook)(Args...), Args... args)
{
    // Pause, Stop and SetRunningTime each raise the count, so a call to one of them inside the
    // hook shows as a difference.
    const uint32_t interruptions = m_Interruptions;
    event.m_Stage = stage;
    Guarded(this, [&] { (event.*hook)(args...); });
    return IsAlive() && m_Interruptions == interruptions;
}

void Sequence::Pause()
{
    ++m_Interruptions;
    m_IsPlaying = false;
}

void Sequence::Stop()
{
    Pause();
    m_RunningTime = 0;
    for (const auto& event : m_Events) {
        if (std::exchange(event->m_Stage, Stage::Waiting) == Stage::Running)
            Notify(*event, Stage::Waiting, &SequenceEvent::OnStopped);
    }
}

void Sequence::Update(float elapsed)
{
    if (m_IsPlaying && RunTo(std::min(m_RunningTime + elapsed, m_Duration)) && m_RunningTime >= m_Duration)
        m_IsPlaying = false;
}

void Sequence::SetRunningTime(float time)
{
    ++m_Interruptions;
    time = Clamp(time, 0, m_Duration);
    if (time < m_RunningTime && !UndoFrom(time))
        return;
    if (SkipTo(time))
        MoveTo(time);
}

bool Sequence::RunTo(float time)
{
    for (const auto& event : m_Events) {
        if (event->m_Stage != Stage::Waiting || event->StartTime() > time)
            continue;
        // With events at 1 and 2, a step from 0 to 3 poses the tracks at 1, 2 and 3.
        if (!MoveTo(event->StartTime()) || !Notify(*event, Stage::Running, &SequenceEvent::OnFired))
            return false;
    }
    return MoveTo(time);
}

bool Sequence::MoveTo(float time)
{
    m_RunningTime = time;
    for (const SequenceTrack& track : m_Tracks) {
        if (track.target)
            track.Apply(*track.target, time);
    }
    return std::ranges::all_of(
        m_Events, [&](const auto& event) { return event->m_Stage != Stage::Running || UpdateEvent(*event); });
}

bool Sequence::UpdateEvent(SequenceEvent& event)
{
    // An event from 1 to 3 reached at time 4 is given 2, its whole duration, and then ends.
    // Reaching the sequence's end also ends events that have not run out.
    const bool hasRunOut = m_RunningTime >= event.EndTime();
    const float runningTime = hasRunOut ? event.Duration() : m_RunningTime - event.StartTime();
    if (!Notify(event, Stage::Running, &SequenceEvent::OnUpdated, runningTime))
        return false;
    return (!hasRunOut && m_RunningTime < m_Duration) || Notify(event, Stage::Ended, &SequenceEvent::OnEnded);
}

// An event that spans `time` is undone too, for SkipTo to begin it anew.
bool Sequence::UndoFrom(float time)
{
    m_RunningTime = time;
    for (const auto& event : m_Events | std::views::reverse) {
        if (event->StartTime() < time && event->EndTime() <= time)
            continue;
        // Skipped events return to waiting without OnUndone, since they never fired.
        const Stage stage = std::exchange(event->m_Stage, Stage::Waiting);
        const bool hadFired = stage == Stage::Running || stage == Stage::Ended;
        if (hadFired && !Notify(*event, Stage::Waiting, &SequenceEvent::OnUndone))
            return false;
    }
    return true;
}

bool Sequence::SkipTo(float time)
{
    for (const auto& event : m_Events) {
        if (event->m_Stage != Stage::Waiting || event->StartTime() >= time)
            continue;
        // On a seek from 0 to 5, an event from 1 to 3 is skipped unless FiresWhenSkipped; one from
        // 4 to 6 fires at 4 and catches up by 1.
        if (event->EndTime() <= time && !event->FiresWhenSkipped())
            event->m_Stage = Stage::Skipped;
        else if (!MoveTo(event->StartTime()) || !Notify(*event, Stage::Running, &SequenceEvent::OnFired) ||
                 !Notify(*event, Stage::Running, &SequenceEvent::OnCaughtUp, time - event->StartTime()))
            return false;
    }
    return true;
}

}  // namespace kits
