#pragma once

#include "Prelude.h"

#include <functional>
#include <limits>

namespace grumm {

// Takes a job's progress, from 0 to 1. Wherever one is asked for, it may be empty.
using ProgressReport = std::function<void(float)>;

class YieldTimer;
using YieldTimerPtr = std::shared_ptr<YieldTimer>;

// The real time that one operation may spend in a frame. All its jobs share the timer, and ask after each unit of work:
//
//     while (nested.Step()) {
//         if (timer->ShouldYield()) {
//             co_yield nested.Current();
//             timer->ResumedFromYield();
//         }
//     }
//
// So a nested job's waits are ignored while there is time left, and one that must wait calls ForceYield first.
class YieldTimer {
public:
    // A budget below this is one for work beside a running game.
    static constexpr float realtimeThreshold = 0.05f;
    static constexpr float NeverYieldTime = std::numeric_limits<float>::max();

    // The first slice begins now.
    explicit YieldTimer(float budget) : maxProcessTime(budget) {}
    static YieldTimerPtr Create(float budget) { return std::make_shared<YieldTimer>(budget); }
    static YieldTimerPtr NeverYield() { return Create(NeverYieldTime); }
    static YieldTimerPtr AlwaysYield() { return Create(0); }
    YieldTimerPtr Copy() const { return std::make_shared<YieldTimer>(*this); }

    bool IsRealtime() const { return maxProcessTime < realtimeThreshold; }
    // The time spent in this slice.
    float ProcessTime() const { return static_cast<float>(Time::Real() - m_YieldResumedTime); }
    bool ShouldYield() const { return m_IsForced || maxProcessTime <= ProcessTime(); }

    // A negative offset charges extra time to this slice.
    void OffsetLastYieldTime(float offset) { m_YieldResumedTime += offset; }
    // Ends the slice for every job that shares the timer.
    void ForceYield() { m_IsForced = true; }
    // Begins a new slice.
    void ResumedFromYield()
    {
        m_YieldResumedTime = Time::Real();
        m_IsForced = false;
    }

    float maxProcessTime;  // seconds a slice

private:
    double m_YieldResumedTime = Time::Real();
    bool m_IsForced = false;
};

// Takes the progress of one part out of `count` equal ones, `finished` of them being done, and reports that of the
// whole.
inline ProgressReport ProgressOfPart(const ProgressReport& whole, size_t finished, size_t count)
{
    if (!whole)
        return nullptr;
    return [=](float part) { whole((static_cast<float>(finished) + part) / static_cast<float>(count)); };
}

}  // namespace grumm
