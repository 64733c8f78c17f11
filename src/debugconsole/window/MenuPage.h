#pragma once

#include "debugconsole/window/ConsolePage.h"

namespace grumm {

// The main menu: the way to every other page, the quality level, and the controls that the game has registered.
class MenuPage : public ConsolePage {
public:
    enum Tab { kMain, kHelper, kQuality, kUser };
    static constexpr float kWidth = 400;

    using ConsolePage::ConsolePage;

    Rect Open(const Rect& present, Vec2 screen) override;
    void Draw(Gui& gui) override;
    void Close() override;
    bool FitsHeight() const override { return true; }

    void SelectTab(Tab tab) { m_ToolbarIndex = tab; }
    // The User tab's sub-tabs and entries, ending `foot` below the window's top; at its foot when that is 0.
    void UserMenu(Gui& gui, float buttonWidth, float foot = 0);

private:
    void DrawMainTab(Gui& gui);
    void DrawScaleButtons(Gui& gui);
    void DrawFrameRateSlider(Gui& gui);
    void DrawHelperTab(Gui& gui);
    void DrawQualityTab(Gui& gui);

    void UserMenuTabs(Gui& gui, float buttonWidth);
    void DrawFunctions(Gui& gui, GuiSize size);
    void DrawToggles(Gui& gui, GuiSize size);
    void DrawVariables(Gui& gui);
};

}  // namespace grumm
