#pragma once

#include "bundles/YieldTimer.h"

namespace grumm {

// Runs jobs side by side, so that their loads overlap, in passes from the last job towards the first. Beside a running
// game it runs them one by one. It yields when the timer says so, and begins each new slice.
Routine RunSideBySide(std::vector<Routine> jobs, YieldTimerPtr timer, ProgressReport onProgress = nullptr);

}  // namespace grumm
