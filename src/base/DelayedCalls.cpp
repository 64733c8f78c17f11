/*
 * Makes delayed calls by starting a routine on the runner and keeping a table entry for each.
 * ScheduleCall adds the entry, starts the routine and then stores its job; cancelling and checking
 * search the same table by method name alone. Entries of ended jobs stay until the next
 * ScheduleCall sweeps them out.
 */
#include "base/DelayedCalls.h"

#include <map>
#include <optional>

namespace grumm {

namespace {

struct InvokeObject {
    // However a job ends, its handle knows.
    bool HasEnded() const { return job && !job->IsRunning(); }

    std::string method;
    std::optional<RoutineHandle> job;  // nothing during its first step
};

Static<std::map<int, InvokeObject>> s_InvokeHandles;
Static<int> s_HandleIdx;

void Call(Component& target, std::string_view methodName, std::span<const Value> arguments)
{
    const Type& type = target.GetType();
    if (const Type::Method* method = type.FindMethod(methodName)) {
        method->call(target, arguments);
        return;
    }
    Log::Error(Format("Invoke could not find method:{0} in type:{1} for instance:{2} ", methodName,
                      type.QualifiedName(), target.Name()),
               &target);
}

// The parameters are taken by value because the coroutine outlives the call that made it.
Routine WaitAndCall(Ref<Component> target, std::string method, detail::CallDelay delay, std::vector<Value> arguments)
{
    // With no seconds and no frames nothing is yielded, so the method runs inside StartRoutine.
    if (delay.seconds > 0)
        co_yield Wait::Seconds(delay.seconds);
    for (int frame = 0; frame < delay.frames; ++frame)
        co_yield Wait::Frame();
    // The target may have been destroyed during the wait.
    if (target)
        Call(*target, method, arguments);
}

}  // namespace

void detail::ScheduleCall(const Behaviour& target, const Behaviour& runner, std::string_view method, CallDelay delay,
                          std::vector<Value> arguments)
{
    if (!target || !runner) {
        Log::Error(Format("Could not invoke {0} because behaviour is null", method));
        return;
    }
    std::erase_if(*s_InvokeHandles, [](const auto& entry) { return entry.second.HasEnded(); });
    const int handle = (*s_HandleIdx)++;
    // Entered before the routine starts, so that a method called at once can find or cancel its
    // own name.
    s_InvokeHandles->emplace(handle, InvokeObject{std::string(method)});
    const RoutineHandle job =
        runner->StartRoutine(WaitAndCall(target, std::string(method), delay, std::move(arguments)));
    // A call that was made at once may have cancelled its own name.
    if (const auto entry = s_InvokeHandles->find(handle); entry != s_InvokeHandles->end())
        entry->second.job = job;
}

void CancelInvokeQW(const detail::Behaviour& target, std::string_view methodName)
{
    if (!target) {
        Log::Error(Format("Could not cancel invoke {0} because behaviour is null", methodName));
        return;
    }
    for (const auto& [handle, call] : *s_InvokeHandles) {
        // A call still in its first step has no job to stop; it only loses its entry below.
        if (call.method == methodName && call.job)
            target->StopRoutine(*call.job);
    }
    std::erase_if(*s_InvokeHandles, [&](const auto& entry) { return entry.second.method == methodName; });
}

bool CheckInvokeQW(const detail::Behaviour&, std::string_view methodName)
{
    return std::ranges::any_of(*s_InvokeHandles, [&](const auto& entry) {
        // An ended job may still be in the table, so the name alone does not prove that a call is
        // pending.
        return entry.second.method == methodName && !entry.second.HasEnded();
    });
}

}  // namespace grumm
