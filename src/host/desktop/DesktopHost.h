#pragma once

#include "host/desktop/DesktopNetwork.h"
#include "host/desktop/DesktopShell.h"
#include "host/desktop/FramePacer.h"
#include "host/desktop/SdlAudio.h"
#include "host/desktop/SdlInput.h"
#include "host/desktop/SystemClock.h"
#include "host/desktop/Window.h"
#include "host/shared/DiskFiles.h"
#include "host/shared/LogFile.h"
#include "host/shared/SqliteStore.h"

namespace engine {

class World;

// The player's machine. While it lives it is the engine's host.
class DesktopHost {
public:
    // Throws NoWindowError, or std::runtime_error when another copy of the game is using the folders.
    DesktopHost(const std::string& title, const Folders& folders, const LaunchSettings& settings,
                const std::optional<Display>& size);

    // Runs frames until the window is closed or the game quits. Without the focus it sleeps instead.
    void Run(World& world);

private:
    void RunFrame(World& world);
    bool IsFrameWorthShowing();
    void Doze(World& world);
    void Poll(World& world);
    void Handle(const SDL_Event& event, World& world);
    void HandleWindowEvent(int kind, World& world);
    void SetFocus(World& world, bool focused);

    // Each part is provided as soon as it stands, since those after it may log or read the clock.
    SystemClock m_Clock;
    Host::Provision<Clock> m_ClockProvision{m_Clock};
    LogFile m_Log;
    Host::Provision<LogSink> m_LogProvision{m_Log};
    DiskFiles m_Files;
    Host::Provision<Files> m_FilesProvision{m_Files};
    SqliteStore m_Store;
    Host::Provision<DeviceStore> m_StoreProvision{m_Store};
    DesktopNetwork m_Network;
    Host::Provision<Network> m_NetworkProvision{m_Network};

    Window m_Window;
    Host::Provision<Surface> m_SurfaceProvision{m_Window};
    Display m_Display = m_Window.Measure();
    Host::Provision<Display> m_DisplayProvision{m_Display};
    DeviceInfo m_Device;
    Host::Provision<DeviceInfo> m_DeviceProvision{m_Device};
    DesktopShell m_Shell;
    Host::Provision<Shell> m_ShellProvision{m_Shell};
    InputFeed m_InputFeed;
    Host::Provision<InputFeed> m_InputProvision{m_InputFeed};

    SdlInput m_Input{m_InputFeed, m_Window};
    SdlAudio m_Audio;
    FramePacer m_Pacer;
    double m_LastShown = 0;
    bool m_HasFocus = true;
};

}  // namespace engine
