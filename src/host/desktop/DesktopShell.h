#pragma once

#include "host/shared/PosixShell.h"

namespace engine {

class Window;

// The player's desktop.
class DesktopShell final : public PosixShell {
public:
    DesktopShell(Window& window, LaunchSettings settings) : m_Window(window) { launch = std::move(settings); }

    void Minimise() override;
    bool OpenUrl(const std::string& url) override;
    void CopyToClipboard(const std::string& text) override;

    // Keeps the screen saver away for as long as the game wishes it and is being played.
    void ApplySleepTimeout(bool hasFocus) const;

private:
    Window& m_Window;
};

}  // namespace engine
