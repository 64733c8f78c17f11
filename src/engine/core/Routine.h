#pragma once

#include "engine/core/Tracked.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// Names a routine that a component started.
struct RoutineHandle {
    Handle run;

    bool IsRunning() const { return run.IsAlive(); }
    bool operator==(const RoutineHandle&) const = default;
};

// What a routine yields. But for EndOfFrame, one that waits in frame F goes on in F+1 at the earliest.
struct Wait {
    enum class Kind { Frame, Seconds, RealSeconds, EndOfFrame, Routine };

    static constexpr Wait Frame() { return {}; }
    // Scaled game time. Zero seconds is one frame, also at time scale 0.
    static constexpr Wait Seconds(float seconds) { return {Kind::Seconds, seconds}; }
    static constexpr Wait RealSeconds(float seconds) { return {Kind::RealSeconds, seconds}; }
    // Until the picture has been drawn.
    static constexpr Wait EndOfFrame() { return {Kind::EndOfFrame}; }
    // Until a started routine has ended, for whatever reason.
    static constexpr Wait For(RoutineHandle routine) { return {Kind::Routine, 0, routine}; }

    Kind kind = Kind::Frame;
    float seconds = 0;
    RoutineHandle routine;
};

// Work that is spread over frames, written as a coroutine. It is lazy: nothing runs until a component starts it or its
// holder steps it.
//
//     Routine Door::Open(float delay)  // parameters by value, always
//     {
//         co_yield Wait::Seconds(delay);
//         Routine swing = Swing(90);
//         co_yield swing;  // runs it to its end, from now on; should it throw, that is logged and this one goes on
//     }
//
// g++ 12 miscompiles temporaries in a co_yield expression. So yield only a plain Wait or a named Routine, work out
// anything else on the line before, and write no coroutine as a capturing lambda. A member routine of a tracked class
// ends when its object is destroyed, whoever steps it.
class [[nodiscard]] Routine {
public:
    class promise_type {
    public:
        promise_type() = default;
        // g++ 12 deduces a reference type for the object of a member routine.
        template <class Owner, class... Parameters>
        requires std::derived_from<std::remove_cvref_t<Owner>, Tracked>
        explicit promise_type(const Owner& owner, const Parameters&...)
            : m_Owner(&owner), m_OwnerHandle(m_Owner->GetHandle())
        {
        }

        Routine get_return_object() { return Routine(Coroutine::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { m_Fault = std::current_exception(); }

        std::suspend_always yield_value(Wait wait)
        {
            m_Wait = wait;
            return {};
        }
        std::suspend_always yield_value(Routine& nested)
        {
            m_Nested = &nested;
            return {};
        }
        template <class T>
        void await_transform(T&&) = delete;

    private:
        friend class Routine;

        bool CanGoOn() const { return !m_Abandoned && (!m_Owner || m_OwnerHandle.IsAlive()); }
        bool StepNested();

        const Tracked* m_Owner = nullptr;
        Handle m_OwnerHandle;
        Wait m_Wait;
        Routine* m_Nested = nullptr;
        std::exception_ptr m_Fault;
        bool m_Stepping = false;
        bool m_Abandoned = false;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_Coroutine(std::exchange(other.m_Coroutine, nullptr)) {}
    Routine& operator=(Routine other) noexcept
    {
        std::swap(m_Coroutine, other.m_Coroutine);
        return *this;
    }
    // Safe also from inside the routine's own step: it then ends at its next yield.
    ~Routine();

    // Whether this holds a routine at all, ended or not.
    explicit operator bool() const { return bool(m_Coroutine); }
    bool IsDone() const;

    // Runs up to the next yield, whatever the last one asked to wait for. False when there is no more to do. What the
    // routine throws ends it and comes out here.
    bool Step();
    // What the last step asked for, to be passed up: `while (job.Step()) co_yield job.Current();`
    Wait Current() const { return m_Coroutine ? m_Coroutine.promise().m_Wait : Wait(); }
    // Steps it to its end at once.
    void Finish();

private:
    using Coroutine = std::coroutine_handle<promise_type>;

    explicit Routine(Coroutine coroutine) : m_Coroutine(coroutine) {}
    static bool Advance(Coroutine coroutine);

    Coroutine m_Coroutine;
};

}  // namespace engine
