#pragma once

#include "Prelude.h"

#include <string_view>
#include <vector>

// Calls of a component's METHOD by name, a little later. The arguments are copied. A delay of zero or less calls before
// returning. The wait is a routine of the runner, which is the target unless another is given, so deactivating the
// runner's object drops the call.
namespace grumm {

namespace detail {

using Behaviour = Ref<Component>;

struct CallDelay {
    float seconds = 0;
    int frames = 0;
};

void ScheduleCall(const Behaviour& target, const Behaviour& runner, std::string_view method, CallDelay delay,
                  std::vector<Value> arguments);

}  // namespace detail

// After `delay` seconds of scaled time.
template <class... Args>
void InvokeQW(const detail::Behaviour& target, const detail::Behaviour& runner, std::string_view methodName,
              float delay, const Args&... args)
{
    detail::ScheduleCall(target, runner, methodName, {.seconds = delay}, {Value(args)...});
}

template <class... Args>
void InvokeQW(const detail::Behaviour& target, std::string_view methodName, float delay, const Args&... args)
{
    InvokeQW(target, target, methodName, delay, args...);
}

// So many frames after this one, when that frame's OnFrame hooks have run.
template <class... Args>
void InvokeFrameQW(const detail::Behaviour& target, const detail::Behaviour& runner, std::string_view methodName,
                   int frames, const Args&... args)
{
    detail::ScheduleCall(target, runner, methodName, {.frames = frames}, {Value(args)...});
}

template <class... Args>
void InvokeFrameQW(const detail::Behaviour& target, std::string_view methodName, int frames, const Args&... args)
{
    InvokeFrameQW(target, target, methodName, frames, args...);
}

// Stops the calls of that name that run on the target. Other components' calls of that name still come, but from now on
// neither this nor CheckInvokeQW knows of them.
void CancelInvokeQW(const detail::Behaviour& target, std::string_view methodName);

// Whether a call of that name is pending, on any component.
bool CheckInvokeQW(const detail::Behaviour& target, std::string_view methodName);

}  // namespace grumm
