#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The active components that want each repeated hook, in the order of calling. Components come and go during a pass:
// one that goes gets no more calls, and one that comes waits for the next pass.
class HookLists {
public:
    static void Add(Component& component);
    static void Remove(Component& component);

    // Gives newcomers their first-frame hook, and then everyone `hook`: PhysicsStep, Frame or LateFrame.
    static void Run(Hook hook);
    static void RunFirstFrames();

private:
    static void Enlist(Component& component);
    static void Tidy(Hook hook);
};

}  // namespace engine
