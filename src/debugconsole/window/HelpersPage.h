#pragma once

#include "debugconsole/model/ConsoleSettings.h"
#include "debugconsole/window/ConsolePage.h"

namespace grumm {

// A small window that stays over the running game, with the sections chosen on the menu's Helper tab.
class HelpersPage : public ConsolePage {
public:
    struct Section {
        std::string_view name;
        bool ConsoleSettings::*isOn;
        void (HelpersPage::*draw)(Gui&);
    };

    // From the top down.
    static std::span<const Section> Sections();

    using ConsolePage::ConsolePage;

    Rect Open(const Rect& present, Vec2 screen) override;
    void Update() override;
    void Draw(Gui& gui) override;
    void Close() override;
    bool FitsHeight() const override { return true; }

    void DrawTimeControls(Gui& gui);
    void Draw_HelpersScreenshot(Gui& gui);

private:
    void DrawFrameRate(Gui& gui);
    void DrawSpeedButtons(Gui& gui);
    void DrawStopwatches(Gui& gui);
    void DrawMemory(Gui& gui);
    void DrawPointer(Gui& gui);
    void DrawCodeTimers(Gui& gui);
    void DrawCustomText(Gui& gui);
    void MeasureMemory();

    std::optional<int> m_TimeStep;  // the frame in which a single step was asked for
    std::string m_MemString1;
    std::string m_MemString2;
};

}  // namespace grumm
