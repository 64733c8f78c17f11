// The ways into the console's window from outside.

#include "debugconsole/Starwick.h"
#include "debugconsole/model/ConsoleModel.h"
#include "debugconsole/window/ConsolePages.h"
#include "debugconsole/window/ConsoleWindow.h"

namespace grumm {

namespace {

// False when there is no console.
template <class Action>
bool WithWindow(Action action)
{
    // The Ref stays in scope until the action has returned. An action should not keep the window
    // reference that it is given.
    const Ref<Starwick> console = Starwick::Instance();
    if (console)
        action(console->Window());
    return bool(console);
}

}  // namespace

void Starwick::Show()
{
    WithWindow([](ConsoleWindow& window) { window.Init_Menu(); });
}

void Starwick::ShowFPS()
{
    WithWindow([](ConsoleWindow& window) {
        // Compares pointers to members, so the flag of the frame rate becomes true and that of
        // each other listed section false. This writes the settings themselves, and nothing here
        // puts the earlier choice back.
        for (const HelpersPage::Section& section : HelpersPage::Sections())
            window.Settings().*section.isOn = section.isOn == &ConsoleSettings::m_FPS;
        window.Init_Menu();
        window.Open(window.Pages().helpers);
    });
}

void Starwick::FPSReset()
{
    WithWindow([](ConsoleWindow& window) { window.Model().meter.ResetFPS(); });
}

void Starwick::Draw_LogInit(const Rect& rect)
{
    WithWindow([&](ConsoleWindow& window) { window.Pages().log.ResizeLogWindow(rect); });
}

void Starwick::Draw_Log(Gui& gui)
{
    WithWindow([&](ConsoleWindow& window) { window.Pages().log.Draw(gui); });
}

bool Starwick::EditorUserMenu(Gui& gui, float width)
{
    return WithWindow([&](ConsoleWindow& window) { window.Pages().hostedMenu.UserMenu(gui, width); });
}

bool Starwick::EditorScreenshot(Gui& gui)
{
    // True tells that there was a console, not that a screenshot was taken.
    return WithWindow([&](ConsoleWindow& window) { window.Pages().helpers.Draw_HelpersScreenshot(gui); });
}

void Starwick::EditorDrawHelper(Gui& gui)
{
    WithWindow([&](ConsoleWindow& window) { window.Pages().helpers.DrawTimeControls(gui); });
}

bool Starwick::EditorUpdateHelper()
{
    const Ref<Starwick> console = Instance();
    // Does without WithWindow because it needs the meter's answer: false means either no console
    // or a second that is not yet complete. Each call adds a frame, so call it once per frame.
    return console && console->Model().meter.CountFrame(Time::UnscaledDelta());
}

}  // namespace grumm
