#pragma once

#include "Prelude.h"
#include "engine/core/Host.h"
#include "sim/Distribution.h"

#include <chrono>

namespace grumm::sim {

// What the game's frames cost on this machine. Only what happens between BeginFrame and EndFrame is counted.
class FrameMeter {
public:
    void BeginFrame();
    void EndFrame();
    // The frame's render phase calls these.
    void BeginDrawing() { m_DrawingBegan = Wall::now(); }
    void EndDrawing() { m_Drawing += Wall::now() - m_DrawingBegan; }

    void Reset() { m_Figures = {}; }
    void AddTo(Json& report) const;

private:
    using Wall = std::chrono::steady_clock;

    struct Figures {
        Wall::time_point began = Wall::now();
        int64_t frames = 0;
        Distribution logicMilliseconds, renderMilliseconds, drawCalls, triangles, allocations;
    };

    Figures m_Figures;
    Wall::time_point m_FrameBegan, m_DrawingBegan;
    Wall::duration m_Drawing{};
    uint64_t m_AllocationsBefore = 0;
    Host::Provision<FrameMeter> m_Provision{*this};
};

}  // namespace grumm::sim
