#pragma once

#include <string_view>

namespace engine {

// Gives a system its turn in every frame. Declare one at namespace scope, beside the system:
//     const FrameTask kAdvance("Animation", FrameTask::Phase::Animation, &AdvancePlayers);
// The tasks of a phase run by their order, then by name.
class FrameTask {
public:
    enum class Phase {
        Begin,        // before all hooks: input, transfers, scene loads
        PhysicsStep,  // after the OnPhysicsStep hooks of each step
        BeforeFrame,  // before the OnFrame hooks: pointer events
        Animation,    // after routines and delayed calls
        Layout,       // after the OnLateFrame hooks
        Render,
        End,  // after the end-of-frame waits, before destruction
    };

    FrameTask(std::string_view name, Phase phase, void (*run)(), int order = 0);

    static void RunAll(Phase phase);
};

}  // namespace engine
