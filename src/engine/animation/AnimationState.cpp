/*
 * Runs the clock of one clip and turns it into due events and a pose time. Advance moves m_Time
 * and gathers what was passed, and PoseTime folds the same time into the clip. In loops m_Time is
 * never wrapped, since both count rounds from it.
 */
#include "engine/animation/AnimationState.h"

namespace engine {
namespace {

// Whether a time that repeats every `period` (never, for 0) lies after `from` and no later than `to`.
bool IsPassed(double time, double period, double from, double to)
{
    // With period 2 and time 0.5, a step from 2.4 to 2.6 goes from floor(0.95) = 0 to floor(1.05)
    // = 1, so it is passed. Several repeats within one step count once.
    if (period > 0)
        return std::floor((to - time) / period) > std::floor((from - time) / period);
    return from < time && time <= to;
}

}  // namespace

AnimationState::AnimationState(std::string name, const Ref<AnimationClip>& clip)
    : m_Name(std::move(name)), m_Clip(clip), m_WrapMode(clip->GetWrapMode())
{
}

void AnimationState::Start()
{
    m_IsFresh = m_IsFresh || !m_IsPlaying;
    m_IsPlaying = true;
}

void AnimationState::Stop()
{
    m_IsPlaying = false;
    m_Weight = 0;
    m_Time = 0;
}

float AnimationState::Advance(float elapsed, WrapMode fallback, std::vector<DueEvent>& due)
{
    const WrapMode mode = ModeInForce(fallback);
    const double from = m_Time;
    m_Time += double{elapsed} * m_Speed;
    if (m_Time != from) {
        CollectEvents(from, m_Time, mode, due);
        m_IsFresh = false;
    }

    const float end = m_Speed > 0 ? Length() : 0;
    if (mode != WrapMode::Once || m_Speed == 0 || (m_Time - end) / m_Speed < 0)
        return 0;
    // Seconds of the clip become elapsed seconds: at speed 2, a clip of length 2 that reaches 2.1
    // leaves 0.05.
    const auto leftOver = static_cast<float>((m_Time - end) / m_Speed);
    m_IsPlaying = false;
    m_EndedAt = end;
    m_Time = 0;
    return std::min(leftOver, elapsed);
}

void AnimationState::CollectEvents(double from, double to, WrapMode mode, std::vector<DueEvent>& due) const
{
    if (!m_Clip)
        return;
    // Mirrors time when running backwards, so that IsPassed always sees a rising step.
    const double way = to > from ? 1 : -1;
    const double period = mode == WrapMode::Loop ? Length() : (mode == WrapMode::PingPong ? 2 * Length() : 0);
    const auto passes = [&](double time) { return IsPassed(way * time, period, way * from, way * to); };
    for (const AnimationEvent& event : m_Clip->Events()) {
        const bool isAtStart = m_IsFresh && event.time == from;
        if (isAtStart || passes(event.time) || (mode == WrapMode::PingPong && passes(-event.time)))
            due.push_back({m_Clip, &event});
    }
}

WrapMode AnimationState::ModeInForce(WrapMode fallback) const
{
    for (const WrapMode mode : {m_WrapMode, m_Clip ? m_Clip->GetWrapMode() : WrapMode::Default, fallback}) {
        if (mode != WrapMode::Default)
            return mode;
    }
    return WrapMode::Once;
}

float AnimationState::PoseTime(WrapMode fallback) const
{
    if (!m_IsPlaying || Length() <= 0)
        return m_EndedAt;
    // Reduced as a double, so that long loops keep their precision. Two lengths hold a whole
    // there-and-back: at length 2, time 7 becomes 3, which either mode poses at 1. Clamping needs
    // the unreduced time, or 5 would become 1 instead of 2.
    const auto withinTwoRounds = static_cast<float>(std::fmod(m_Time, 2.0 * Length()));
    switch (ModeInForce(fallback)) {
    case WrapMode::Loop: return Repeat(withinTwoRounds, Length());
    case WrapMode::PingPong: return PingPong(withinTwoRounds, Length());
    default: return Clamp(GetTime(), 0, Length());
    }
}

}  // namespace engine
