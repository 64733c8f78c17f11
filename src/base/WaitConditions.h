#pragma once

#include "Prelude.h"

#include <functional>

// Waits for a routine to yield. Each counts from the call that makes it, and looks once a frame:
//     Routine arrival = WaitForConditionalTimeout(5, false, hasArrived);
//     co_yield arrival;
namespace grumm {

using TimeoutCondition = std::function<bool()>;
using ActionOverTimeCallback = std::function<void(float elapsed, float progress)>;

// Until the condition holds or the time is up.
Routine WaitForConditionalTimeout(float waitTime, bool ignoreTimeScale, TimeoutCondition condition);

// Calls the action each frame, the last time with a progress of 1. Without an action there is no wait.
Routine WaitForTimedAction(float duration, bool ignoreTimeScale, ActionOverTimeCallback action);

Routine WaitForUnscaledSeconds(float waitTime);

}  // namespace grumm
