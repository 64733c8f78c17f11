#pragma once

#include "engine/device/Screen.h"
#include "engine/math/Math.h"
#include "engine/render/Surface.h"
#include "host/desktop/FramePresenter.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct SDL_Window;

namespace engine {

// There is no display, or it cannot do OpenGL ES 3.
struct NoWindowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game's window and its graphics context. Where the driver allows, frames are shown from a thread of their own
// (FramePresenter), and otherwise copied to the window and swapped on the game's thread.
class Window final : public Surface {
public:
    // Without a size it is a portrait window that fits the display. Throws NoWindowError.
    Window(const std::string& title, const std::optional<Display>& size);

    bool HasWindow() const override { return true; }
    bool ShowsFromTexture() const override { return m_Presenter != nullptr; }
    void Present(const Frame& frame) override;

    // In pixels, which on a dense display are finer than the desktop's points.
    Display Measure() const;
    // The game's pixel under a point of the window.
    Vec2 PixelAt(int x, int y) const;
    void Minimise();

private:
    struct Video {
        Video();
        ~Video();
    };

    void StartPresenter();

    Video m_Video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_Window;
    std::unique_ptr<void, void (*)(void*)> m_Context;
    std::unique_ptr<FramePresenter> m_Presenter;
};

}  // namespace engine
