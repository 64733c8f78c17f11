#pragma once

#include "debugconsole/model/ConsoleLog.h"
#include "engine/gui/GuiWindow.h"

namespace grumm {

class ConsolePage;
struct ConsoleModel;
struct ConsolePages;
struct ConsoleSettings;

// The console's one window: its title bar, its place and scale, and which page it shows, if any.
class ConsoleWindow {
public:
    ConsoleWindow(ConsoleModel& model, ConsoleSettings& settings);
    ~ConsoleWindow();

    // Once a frame each: among the game's updates, and before the picture is rendered.
    void Update();
    void Draw();

    // Shows nothing, and waits for the opening gesture.
    void Init_Inital();
    // The same, unless a window is shown already: a page keeps it, and an error's pop-up lets the gesture wait beneath.
    void ArmGesture();
    // Takes the width of the gesture's edges from the screen as it is now, for good.
    void FixTouchThreshold();
    void Init_Menu();
    void Open(ConsolePage& page);
    // Pops up, unless something is shown already.
    void ShowError(const ConsoleLog& entry);
    // Shows nothing, and leaves the gesture as it was.
    void Hide() { m_DrawScreen = nullptr; }
    // A page that takes its height from what it draws takes it again at its next pass.
    void RequestWindowSize() { m_CalculateSize = true; }
    // Hides the window, captures the next frame at that multiple of the screen's size, and comes back in the one after.
    void HelpersInitScreenshot(int scale);

    bool IsShown() const { return m_DrawScreen != nullptr; }
    const Rect& WindowRect() const { return m_WindowRect; }
    void SetWindowRect(const Rect& rect) { m_WindowRect = rect; }
    // The screen's size in interface units.
    Vec2 InterfaceSize() const { return m_InterfaceSize; }
    // A screen that is wider than this many pixels is scaled to be this many units wide. Counts from the next opening.
    void SetScreenScaleWidth(int width) { m_ScreenScaleWidth = width; }

    ConsoleModel& Model() const { return m_Model; }
    ConsoleSettings& Settings() const { return m_Settings; }
    ConsolePages& Pages();
    const GuiWindow& View() const { return m_View; }

private:
    using Step = void (ConsoleWindow::*)();

    void ScreenMatrix();
    void Show(ConsolePage& page);
    void KeepOnScreen();
    void DrawPage(Gui& gui);
    bool TopBar(Gui& gui);
    void TopBarMinimum(Gui& gui);
    void CalculateWindowSize(float usedHeight);

    void Update_Inital();
    void UpdatePage();
    void HelpersScreenshotStart();
    void HelpersScreenshotEnd();

    ConsoleModel& m_Model;
    ConsoleSettings& m_Settings;
    std::unique_ptr<ConsolePages> m_Pages;
    GuiWindow m_View;

    ConsolePage* m_DrawScreen = nullptr;
    Step m_UpdateScreen = nullptr;
    float m_TouchThreshold = 0;  // in pixels
    Rect m_WindowRect;
    std::optional<Rect> m_Minimum;  // the window's rectangle while it is minimised
    bool m_CalculateSize = false;

    int m_ScreenScaleWidth = 700;
    float m_Scale = 1;
    Vec2 m_InterfaceSize{0};

    ConsolePage* m_OldDrawScreen = nullptr;
    Step m_OldUpdateScreen = nullptr;
    int m_ScaleScreenshot = 1;
    int m_TimeStep = 0;  // the frame that the screenshot's next step waits to pass
};

}  // namespace grumm
