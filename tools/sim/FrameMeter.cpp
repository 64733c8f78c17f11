/*
 * Splits the time of each frame into logic and drawing. The driver calls BeginFrame and EndFrame
 * around the world's frame, and in between two tasks of the render phase call BeginDrawing and
 * EndDrawing on the meter that the host provides. Logic is the whole time less the drawing: 10 ms
 * with 4 ms of drawing leave 6.
 */
#include "sim/FrameMeter.h"

#include "engine/core/FrameTask.h"
#include "engine/render/Graphics.h"
#include "engine/render/Surface.h"
#include "host/headless/Allocations.h"
#include "host/headless/HeadlessHost.h"

namespace grumm::sim {
namespace {

// Makes a plain function of a method, as a task made at program start knows no meter. Without a
// meter it does nothing.
template <void (FrameMeter::*mark)()>
void Mark()
{
    if (FrameMeter* meter = Host::Find<FrameMeter>())
        (meter->*mark)();
}

// The lowest and highest order put the two marks around the other tasks of the render phase.
const FrameTask kBeforeDrawing("Meter start", FrameTask::Phase::Render, &Mark<&FrameMeter::BeginDrawing>,
                               std::numeric_limits<int>::min());
const FrameTask kAfterDrawing("Meter stop", FrameTask::Phase::Render, &Mark<&FrameMeter::EndDrawing>,
                              std::numeric_limits<int>::max());

using Milliseconds = std::chrono::duration<double, std::milli>;

}  // namespace

void FrameMeter::BeginFrame()
{
    // Cleared for each frame because EndDrawing adds to it.
    m_Drawing = {};
    m_AllocationsBefore = AllocationCount();
    m_FrameBegan = Wall::now();
}

void FrameMeter::EndFrame()
{
    // The clock is read first, so the meter's own bookkeeping is not timed. The allocations are
    // likewise counted before the first Add, which may allocate.
    const Wall::duration whole = Wall::now() - m_FrameBegan;
    m_Figures.allocations.Add(double(AllocationCount() - m_AllocationsBefore));
    m_Figures.logicMilliseconds.Add(Milliseconds(whole - m_Drawing).count());
    m_Figures.renderMilliseconds.Add(Milliseconds(m_Drawing).count());
    const RenderStats drawn = Host::Find<Surface>() ? Graphics::Stats() : RenderStats();
    m_Figures.drawCalls.Add(drawn.drawCalls);
    m_Figures.triangles.Add(drawn.triangles);
    ++m_Figures.frames;
}

void FrameMeter::AddTo(Json& report) const
{
    report.Set("frames", m_Figures.frames);
    report.Set("game_seconds", double(m_Figures.frames) / RoundToInt(1 / HeadlessHost::kFrameSeconds));
    report.Set("wall_seconds", std::chrono::duration<double>(Wall::now() - m_Figures.began).count());
    report.Set("logic_ms", m_Figures.logicMilliseconds.ToJson());
    report.Set("render_ms", m_Figures.renderMilliseconds.ToJson());
    report.Set("draw_calls", m_Figures.drawCalls.ToJson());
    report.Set("triangles", m_Figures.triangles.ToJson());
    report.Set("allocations", m_Figures.allocations.ToJson());
}

}  // namespace grumm::sim
