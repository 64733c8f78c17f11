#pragma once

#include "debugconsole/window/ConsolePage.h"

namespace grumm {

// The profiler's samples as bar charts, each scaled to its longest sample.
class ProfilerPage : public ConsolePage {
public:
    using ConsolePage::ConsolePage;

    Rect Open(const Rect& present, Vec2 screen) override { return {present.Min(), screen * Vec2(0.8f, 0.3f)}; }
    void Draw(Gui& gui) override;

    // As wide as half the menu, where it stands beside the page's button.
    void DrawRecordToggle(Gui& gui, GuiSize size);

private:
    void DrawFrameTimes(Gui& gui);
    void DrawRenderTimes(Gui& gui);
    void DrawChart(Gui& gui, std::span<float> samples, float barWidth);
};

}  // namespace grumm
