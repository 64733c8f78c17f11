/*
 * Keeps one sorted list of callbacks per frame phase, which constructors fill and RunAll walks,
 * passing each callback to Guarded.
 */
#include "engine/core/FrameTask.h"

#include "engine/core/Fault.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine {

namespace {

struct Task {
    std::pair<int, std::string_view> place;
    void (*run)();
};

std::vector<Task>& TasksOf(FrameTask::Phase phase)
{
    // Local to the function, so that it is built on first use, even by a FrameTask in a source
    // file that is initialized earlier.
    static std::array<std::vector<Task>, static_cast<size_t>(FrameTask::Phase::End) + 1> tasks;
    return tasks[static_cast<size_t>(phase)];
}

}  // namespace

FrameTask::FrameTask(std::string_view name, Phase phase, void (*run)(), int order)
{
    std::vector<Task>& tasks = TasksOf(phase);
    const Task task{{order, name}, run};
    tasks.insert(std::ranges::upper_bound(tasks, task.place, {}, &Task::place), task);
}

void FrameTask::RunAll(Phase phase)
{
    for (const Task& task : TasksOf(phase))
        Guarded(nullptr, task.run);
}

}  // namespace engine
