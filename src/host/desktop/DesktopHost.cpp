#include "host/desktop/DesktopHost.h"

#include "engine/render/Graphics.h"
#include "engine/scene/World.h"
#include "host/desktop/ThisMachine.h"
#include "host/shared/Lifecycle.h"

#include <SDL.h>
#include <fmt/format.h>
#include <malloc.h>

namespace engine {
namespace {

// Transfers go on while the game is paused.
constexpr int kPausedMilliseconds = 50;

// Loading goes through many large buffers in turn. Handed back to the system, each is paid for anew, page by page.
void ReuseLargeBuffers()
{
    constexpr int kLargestReused = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kLargestReused);
    mallopt(M_TRIM_THRESHOLD, 2 * kLargestReused);
}

}  // namespace

DesktopHost::DesktopHost(const std::string& title, const Folders& folders, const LaunchSettings& settings,
                         const std::optional<Display>& size)
    : m_Log(folders.LogFilePath()), m_Files(folders), m_Store(folders.save), m_Network(settings.serverUrl),
      m_Window(title, size), m_Device(DescribeThisMachine()), m_Shell(m_Window, settings)
{
    ReuseLargeBuffers();
    if (settings.settingsFile.empty())
        m_Shell.launch.settingsFile = folders.SettingsFile();
    Log::Info(fmt::format("{} starts on {}, drawn by {} at {}x{}", title, m_Device.operatingSystem,
                          m_Device.graphicsName, m_Display.width, m_Display.height));
}

void DesktopHost::Run(World& world)
{
    m_Pacer.Restart();
    while (!m_Shell.wishes.quit) {
        if (m_HasFocus)
            RunFrame(world);
        else
            Doze(world);
    }
}

void DesktopHost::RunFrame(World& world)
{
    // Shown before the pacer's sleep, a frame is on the screen as soon as it is drawn; where there is no time to
    // spare, it is swapped as the next begins to be drawn, once that frame's logic has run beside its drawing.
    if (m_Pacer.IsAhead(m_Shell.wishes.targetFrameRate, m_Display.refreshRate))
        m_Window.ShowDueFrame();
    const float elapsed = m_Pacer.AwaitFrame(m_Shell.wishes.targetFrameRate, m_Display.refreshRate);
    Poll(world);
    if (!m_HasFocus)
        return;
    m_InputFeed.BeginFrame();
    const bool isShown = IsFrameWorthShowing();
    Graphics::SetScreenSkipped(!isShown);
    world.RunFrame(elapsed);
    if (isShown)
        m_LastShown = m_Clock.RealSeconds();
}

// A game that runs far ahead of the display, as it does to load, is drawn only as often as can be seen.
bool DesktopHost::IsFrameWorthShowing()
{
    constexpr int kFarAhead = 3;
    return m_Shell.wishes.targetFrameRate <= kFarAhead * m_Display.refreshRate ||
           (m_Clock.RealSeconds() - m_LastShown) * m_Display.refreshRate >= 1;
}

void DesktopHost::Doze(World& world)
{
    m_Window.ShowDueFrame();
    SDL_WaitEventTimeout(nullptr, kPausedMilliseconds);
    Poll(world);
}

void DesktopHost::Poll(World& world)
{
    for (SDL_Event event; SDL_PollEvent(&event);)
        Handle(event, world);
    m_Network.Advance(m_Clock.RealSeconds());
    m_Shell.ApplySleepTimeout(m_HasFocus);
}

void DesktopHost::Handle(const SDL_Event& event, World& world)
{
    // SDL turns an interrupt or a termination signal into this event too.
    if (event.type == SDL_QUIT)
        m_Shell.wishes.quit = true;
    else if (event.type == SDL_WINDOWEVENT)
        HandleWindowEvent(event.window.event, world);
    else
        m_Input.Handle(event);
}

void DesktopHost::HandleWindowEvent(int kind, World& world)
{
    switch (kind) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: m_Display = m_Window.Measure(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(world, true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(world, false); break;
    }
}

void DesktopHost::SetFocus(World& world, bool focused)
{
    if (std::exchange(m_HasFocus, focused) == focused)
        return;
    Log::Info(focused ? "The window has the focus again" : "The window lost the focus");
    m_Audio.SetPaused(!focused);
    ChangeFocus(world, focused);
    m_Pacer.Restart();
}

}  // namespace engine
