/*
 * Carries out the game's requests to the desktop through the window, the browser opener and SDL.
 */
#include "host/desktop/DesktopShell.h"

#include "engine/device/Application.h"
#include "host/desktop/Browser.h"
#include "host/desktop/Window.h"

#include <SDL.h>

namespace engine {

void DesktopShell::Minimise()
{
    m_Window.Minimise();
}

bool DesktopShell::OpenUrl(const std::string& url)
{
    // SDL's own opener reports success even where the desktop has none.
    return OpenInBrowser(url);
}

void DesktopShell::CopyToClipboard(const std::string& text)
{
    SDL_SetClipboardText(text.c_str());
}

void DesktopShell::ApplySleepTimeout(bool hasFocus) const
{
    // Without the focus the screen saver is allowed again, even if the game still wishes never to
    // sleep.
    if (hasFocus && wishes.sleepTimeout == Application::kNeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace engine
