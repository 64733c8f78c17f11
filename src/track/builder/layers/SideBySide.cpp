/*
 * Steps a list of coroutines in passes until all are done, and reports the finished share after
 * each pass.
 */
#include "track/builder/layers/SideBySide.h"

namespace grumm {

namespace {

constexpr size_t kJobsPerPass = 20;

void StepLast(std::vector<Routine>& jobs, size_t count)
{
    const size_t first = jobs.size() - std::min(count, jobs.size());
    // Going down, an erase shifts only jobs that this pass has already stepped. With 50 jobs and a
    // count of 20, jobs 49 to 30 get a step.
    for (size_t i = jobs.size(); i-- > first;) {
        if (!jobs[i].Step())
            jobs.erase(jobs.begin() + static_cast<ptrdiff_t>(i));
    }
}

}  // namespace

Routine RunSideBySide(std::vector<Routine> jobs, YieldTimerPtr timer, ProgressReport onProgress)
{
    const auto total = static_cast<float>(jobs.size());
    while (!jobs.empty()) {
        StepLast(jobs, timer->IsRealtime() ? 1 : kJobsPerPass);
        if (onProgress)
            onProgress((total - static_cast<float>(jobs.size())) / total);
        if (timer->ShouldYield()) {
            co_yield Wait::Frame();
            timer->ResumedFromYield();
        }
    }
}

}  // namespace grumm
