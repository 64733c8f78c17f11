/*
 * Shows the profiler's recorded frame and render times as bar charts. Each tab fetches its samples
 * and writes the longest one as text, then DrawChart turns the samples into bar heights in place,
 * so the label has to be made first.
 */
#include "debugconsole/window/ProfilerPage.h"

#include "debugconsole/model/ConsoleModel.h"
#include "debugconsole/window/ConsoleWindow.h"
#include "debugconsole/window/MenuPage.h"

namespace grumm {

void ProfilerPage::Draw(Gui& gui)
{
    DrawTabs(gui, {"Delta Time", "Render", "Other"});
    DrawRecordToggle(gui, {MenuPage::kWidth / 2, 0});
    if (m_ToolbarIndex == 0)
        DrawFrameTimes(gui);
    else if (m_ToolbarIndex == 1)
        DrawRenderTimes(gui);
}

void ProfilerPage::DrawRecordToggle(Gui& gui, GuiSize size)
{
    if (bool recording = m_Model.profiler.IsRecording(); gui.Toggle("Record", recording, size))
        m_Model.profiler.SetRecording(recording);
}

void ProfilerPage::DrawFrameTimes(Gui& gui)
{
    FrameProfiler::Samples samples = m_Model.profiler.FrameTimes();
    const float longest = std::ranges::max(samples);
    // The rate is that of the slowest frame: 0.05 gives 20. The test avoids dividing by 0 when
    // nothing has been recorded.
    gui.Label(Format("Delta Time = {0:f4} ---- FPS = {1:f1}", longest, longest > 0 ? 1 / longest : 0));
    DrawChart(gui, samples, std::trunc(m_Window.WindowRect().width / FrameProfiler::kSampleCount));
}

void ProfilerPage::DrawRenderTimes(Gui& gui)
{
    FrameProfiler::Samples samples = m_Model.profiler.RenderTimes();
    gui.Label(Format("Max Render Time = {0:f4}", std::ranges::max(samples)));
    DrawChart(gui, samples, 0);
}

void ProfilerPage::DrawChart(Gui& gui, std::span<float> samples, float barWidth)
{
    constexpr float kFootMargin = 4;
    // At least 1, even when the window has no room left below the text.
    const float height = std::max(m_Window.WindowRect().height - gui.NextTop() - kFootMargin, 1.0f);
    const float longest = std::ranges::max(samples);
    // The longest sample fills the height: 0.01 and 0.02 at a height of 100 become 50 and 100.
    for (float& sample : samples)
        sample = longest > 0 ? sample / longest * height : 0;
    gui.Bars("Bar1", samples, barWidth, height);
}

}  // namespace grumm
