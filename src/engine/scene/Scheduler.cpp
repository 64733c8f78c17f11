/*
 * Steps routines and makes delayed calls for components, from two static lists. A routine runs at
 * once up to its first wait, and a later pass steps it again when that wait is over. Neither list
 * shrinks outside Sweep: what has ended is merely marked, by expiring the run or emptying the
 * call's target. That keeps indices valid throughout a pass, and runs at their addresses, while
 * the code being called starts, stops and cancels others.
 */
#include "engine/scene/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// A started routine. It expires when it ends, which is what its RoutineHandle sees.
class Scheduler::Run final : public Tracked {
public:
    Run(Component& runsOn, Routine work, std::string_view label) : owner(runsOn), routine(std::move(work)), name(label)
    {
    }
    using Tracked::Expire;

    void BeginWait()
    {
        m_Wait = routine.Current();
        m_WaitFrame = Time::FrameCount();
        m_Deadline = m_Wait.seconds + (m_Wait.kind == Wait::Kind::RealSeconds ? Time::Real() : Time::PreciseNow());
    }

    bool IsDue(bool endOfFrame) const
    {
        // The pass at the end of the frame resumes EndOfFrame waits and no others. The ordinary
        // pass leaves alone a wait that began in the same frame, so a routine that starts a Frame
        // wait in frame 7 goes on in frame 8 at the earliest.
        if (endOfFrame || m_WaitFrame == Time::FrameCount())
            return endOfFrame && m_Wait.kind == Wait::Kind::EndOfFrame;
        switch (m_Wait.kind) {
        case Wait::Kind::Frame: return true;
        // Put as "not less", so that a deadline that is not a number counts as past and does not
        // hold the routine for ever.
        case Wait::Kind::Seconds: return !(Time::PreciseNow() < m_Deadline);
        case Wait::Kind::RealSeconds: return !(Time::Real() < m_Deadline);
        case Wait::Kind::Routine: return !m_Wait.routine.IsRunning();
        case Wait::Kind::EndOfFrame: break;
        }
        return false;
    }

    Component& owner;  // outlives every run that has not expired
    Routine routine;
    std::string name;

private:
    Wait m_Wait;
    int m_WaitFrame = 0;
    double m_Deadline = 0;
};

namespace {

struct DelayedCall {
    Ref<Component> target;  // empty once made or cancelled
    const Type::Method* method;
    double due;
    float interval;

    bool Matches(const Component& component, std::string_view name) const
    {
        return target == &component && (name.empty() || method->name == name);
    }
};

Static<std::vector<std::unique_ptr<Scheduler::Run>>> s_Runs;
Static<std::vector<DelayedCall>> s_Calls;

void MakeDueCalls()
{
    // The count is taken beforehand, so a call added by a method that runs here waits for a later
    // pass.
    for (size_t i = 0, count = s_Calls->size(); i < count; ++i) {
        DelayedCall& call = (*s_Calls)[i];
        Component* target = call.target.Get();
        if (!target || Time::PreciseNow() < call.due)
            continue;
        // Settled before the method runs, because that may add calls and move the list, which
        // would leave `call` dangling. A repeated call counts from when it was due: due at 2.0
        // with interval 0.5 and made at 2.1, it is next due at 2.5.
        if (call.interval < 0)
            call.target = nullptr;
        else
            call.due += call.interval;
        Guarded(target, [target, method = call.method] { method->call(*target, {}); });
    }
}

}  // namespace

RoutineHandle Scheduler::Start(Component& owner, Routine routine, std::string_view name)
{
    if (!owner.IsAlive() || owner.m_IsEnding || !owner.GetObject().IsActiveInHierarchy()) {
        Log::Error("A routine could not be started because its object is inactive", &owner);
        return {};
    }
    Run& run = *s_Runs->emplace_back(std::make_unique<Run>(owner, std::move(routine), name));
    // Counted before the first step, which may already end the run and count it off again.
    ++owner.m_RoutineCount;
    Step(run);
    return {run.GetHandle()};
}

void Scheduler::Step(Run& run)
{
    // Stays false when the step breaks off without an answer, and the run then ends.
    bool waiting = false;
    Guarded(&run.owner, [&] { waiting = run.routine.Step(); });
    if (waiting)
        run.BeginWait();
    else
        End(run);
}

void Scheduler::End(Run& run)
{
    // A routine can be stopped from within its own step, after which Step may end it again; the
    // count must go down just once.
    if (!run.IsAlive())
        return;
    run.Expire();
    --run.owner.m_RoutineCount;
}

void Scheduler::Stop(Component& owner, const RoutineHandle* handle, const std::string_view* name)
{
    for (auto run = s_Runs->begin(); owner.m_RoutineCount > 0 && run != s_Runs->end(); ++run) {
        if (&(*run)->owner == &owner && (!handle || handle->run == (*run)->GetHandle()) &&
            (!name || *name == (*run)->name))
            End(**run);
    }
}

void Scheduler::ResumeThoseDue(bool endOfFrame)
{
    for (size_t i = 0, count = s_Runs->size(); i < count; ++i) {
        if (Run& run = *(*s_Runs)[i]; run.IsAlive() && run.IsDue(endOfFrame))
            Step(run);
    }
}

void Scheduler::Invoke(Component& target, std::string_view method, float delay, float interval)
{
    if (const Type::Method* found = target.GetType().FindMethod(method))
        s_Calls->push_back({target, found, Time::PreciseNow() + delay, interval});
    else
        Log::Error(Format("{0} has no method \"{1}\" to invoke", target.GetType().Name(), method), &target);
}

void Scheduler::CancelInvoke(const Component& target, std::string_view method)
{
    for (DelayedCall& call : *s_Calls) {
        if (call.Matches(target, method))
            call.target = nullptr;
    }
}

bool Scheduler::IsInvoking(const Component& target, std::string_view method)
{
    return std::ranges::any_of(*s_Calls, [&](const DelayedCall& call) { return call.Matches(target, method); });
}

void Scheduler::RunAfterFrameHooks()
{
    ResumeThoseDue(false);
    MakeDueCalls();
}

void Scheduler::RunEndOfFrame()
{
    ResumeThoseDue(true);
}

void Scheduler::Sweep()
{
    // A routine's locals go first, with the list whole: their destructors may start or stop other routines.
    for (size_t i = 0; i < s_Runs->size(); ++i) {
        if (Run& run = *(*s_Runs)[i]; !run.IsAlive())
            run.routine = {};
    }
    // Goes by the routine and not by IsAlive: a run that one of those destructors stopped behind
    // the index still has its locals, and stays for the next sweep.
    std::erase_if(*s_Runs, [](const std::unique_ptr<Run>& run) { return !run->routine; });
    std::erase_if(*s_Calls, [](const DelayedCall& call) { return !call.target; });
}

}  // namespace engine
