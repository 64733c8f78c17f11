#include "engine/core/Time.h"

#include "engine/core/Clock.h"
#include "engine/core/Host.h"

#include <algorithm>

namespace engine {

constinit Time::State Time::s_State;

double Time::Real()
{
    return std::max(Host::Get<Clock>().RealSeconds(), 1e-6);
}

void Time::BeginFrame(float elapsed)
{
    ++s_State.frameCount;
    s_State.unscaledDelta = std::clamp(elapsed, 0.0f, kMaxDelta);
    s_State.delta = s_State.unscaledDelta * s_State.scale;
    s_State.unscaledNow += s_State.unscaledDelta;
    s_State.now += s_State.delta;
}

bool Time::NextPhysicsStep()
{
    s_State.inPhysicsStep = s_State.fixedNow + kFixedDelta <= s_State.now;
    if (s_State.inPhysicsStep)
        s_State.fixedNow += kFixedDelta;
    return s_State.inPhysicsStep;
}

}  // namespace engine
