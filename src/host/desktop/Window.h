#pragma once

#include "engine/device/Screen.h"
#include "engine/math/Math.h"
#include "engine/render/Surface.h"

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

// The game's window and its graphics context. The swap waits for all that the context has been given, so a frame is
// swapped only as the next begins to be drawn: the renderer draws it while the game's thread runs the next frame's
// logic.
class Window final : public Surface {
public:
    // Without a size it is a portrait window that fits the display. Throws NoWindowError.
    Window(const std::string& title, const std::optional<Display>& size);

    bool HasWindow() const override { return true; }
    void Present(void* drawn) override;
    void BeginFrame() override { ShowDueFrame(); }
    // Swaps in the frame that was presented last, if it is not shown yet.
    void ShowDueFrame();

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

    Video m_Video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_Window;
    std::unique_ptr<void, void (*)(void*)> m_Context;
    bool m_IsSwapDue = false;
};

}  // namespace engine
