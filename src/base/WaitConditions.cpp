/*
 * Builds each wait from a start time and a predicate that one shared coroutine polls every frame.
 * The public functions are not coroutines themselves, so their clocks start at the call. Their
 * lambdas capture by copy because they outlive it.
 */
#include "base/WaitConditions.h"

namespace grumm {

namespace {

class FrameStopwatch {
public:
    explicit FrameStopwatch(bool ignoreTimeScale) : m_IgnoreTimeScale(ignoreTimeScale), m_StartTime(Now()) {}
    float Elapsed() const { return Now() - m_StartTime; }

private:
    float Now() const { return m_IgnoreTimeScale ? Time::UnscaledNow() : Time::Now(); }

    bool m_IgnoreTimeScale;
    float m_StartTime;
};

Routine WaitWhile(std::function<bool()> keepWaiting)
{
    while (keepWaiting())
        co_yield Wait::Frame();
}

}  // namespace

Routine WaitForConditionalTimeout(float waitTime, bool ignoreTimeScale, TimeoutCondition condition)
{
    const FrameStopwatch stopwatch(ignoreTimeScale);
    // The condition is asked first, so it is evaluated even when the time is already up.
    return WaitWhile([=] { return !condition() && stopwatch.Elapsed() < waitTime; });
}

Routine WaitForTimedAction(float duration, bool ignoreTimeScale, ActionOverTimeCallback action)
{
    if (!action)
        return {};
    const FrameStopwatch stopwatch(ignoreTimeScale);
    return WaitWhile([=] {
        // With a duration of 2, a frame at 2.1 seconds reports 2 and a progress of 1, which ends
        // the wait.
        const float elapsed = Clamp(stopwatch.Elapsed(), 0.0f, duration);
        // A duration of zero or less avoids the division and calls the action just once.
        const float progress = duration > 0 ? Clamp01(elapsed / duration) : 1;
        action(elapsed, progress);
        return progress < 1;
    });
}

Routine WaitForUnscaledSeconds(float waitTime)
{
    const double startTime = Time::Real();
    return WaitWhile([=] { return Time::Real() - startTime < waitTime; });
}

}  // namespace grumm
