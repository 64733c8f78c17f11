#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Runs the routines and the delayed calls of components, each kind in the order in which they were started.
class Scheduler {
public:
    static RoutineHandle Start(Component& owner, Routine routine, std::string_view name);
    // Stops those of the owner's routines that have this handle or this name, or all when neither is given.
    static void Stop(Component& owner, const RoutineHandle* handle, const std::string_view* name);

    // An interval below 0 means once.
    static void Invoke(Component& target, std::string_view method, float delay, float interval);
    // An empty name cancels all of the target's calls.
    static void CancelInvoke(const Component& target, std::string_view method);
    static bool IsInvoking(const Component& target, std::string_view method);

    static void RunAfterFrameHooks();
    static void RunEndOfFrame();
    // Frees what has ended. Only for when no game code is running.
    static void Sweep();

    class Run;

private:
    static void Step(Run& run);
    static void End(Run& run);
    static void ResumeThoseDue(bool endOfFrame);
};

}  // namespace engine
