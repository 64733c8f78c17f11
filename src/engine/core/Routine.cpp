/*
 * Runs coroutines one yield at a time. Step bars re-entry, then has Advance step a nested routine
 * first; once that ends, the outer one resumes within the same step. The promise holds what they
 * share: the wait to report, a caught exception and the flags that put off destruction while a
 * step runs.
 */
#include "engine/core/Routine.h"

#include "engine/core/Fault.h"

namespace engine {

Routine::~Routine()
{
    if (!m_Coroutine)
        return;
    // A frame can't be destroyed while it runs, so the flag leaves that to the Step in progress.
    if (m_Coroutine.promise().m_Stepping)
        m_Coroutine.promise().m_Abandoned = true;
    else
        m_Coroutine.destroy();
}

bool Routine::IsDone() const
{
    return !m_Coroutine || m_Coroutine.done() || !m_Coroutine.promise().CanGoOn();
}

bool Routine::Step()
{
    if (IsDone())
        return false;

    // The step may move or destroy this very Routine, so only the local is used from here on.
    const Coroutine coroutine = m_Coroutine;
    promise_type& promise = coroutine.promise();
    if (std::exchange(promise.m_Stepping, true))
        throw std::logic_error("A routine was stepped from inside its own step");
    const bool waiting = Advance(coroutine);
    promise.m_Stepping = false;

    // Taken out first, since destroying the coroutine destroys its promise too.
    const std::exception_ptr fault = std::exchange(promise.m_Fault, nullptr);
    if (promise.m_Abandoned)
        coroutine.destroy();
    if (fault)
        std::rethrow_exception(fault);
    return waiting;
}

void Routine::Finish()
{
    while (Step()) {
    }
}

bool Routine::Advance(Coroutine coroutine)
{
    promise_type& promise = coroutine.promise();
    while (!promise.StepNested() && promise.CanGoOn()) {
        coroutine.resume();
        if (coroutine.done())
            return false;
        // After yielding a nested routine it goes round again, so that one takes its first step in
        // this call.
        if (!promise.m_Nested || !promise.CanGoOn())
            break;
    }
    return promise.CanGoOn();
}

// True while a nested routine has more to do.
bool Routine::promise_type::StepNested()
{
    if (!m_Nested)
        return false;
    try {
        if (m_Nested->Step()) {
            m_Wait = m_Nested->Current();
            return true;
        }
    } catch (...) {
        ReportFault(m_OwnerHandle.IsAlive() ? m_Owner : nullptr);
    }
    m_Nested = nullptr;
    return false;
}

}  // namespace engine
