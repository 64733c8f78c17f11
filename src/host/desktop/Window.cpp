/*
 * Opens the game's window with an OpenGL ES 3 context, measures it and swaps frames into it.
 * Present only notes that a swap is due, and ShowDueFrame carries it out when the next frame
 * begins. Failures while opening end in NoWindowError.
 */
#include "host/desktop/Window.h"

#include "host/shared/ForeignCode.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace engine {
namespace {

constexpr int kSmallestWidth = 135;
constexpr int kSmallestHeight = 240;
constexpr int kRoomForTitleBar = 48;

[[noreturn]] void Fail(const std::string& what)
{
    throw NoWindowError("The game cannot open its window: " + what + " (" + SDL_GetError() + ").");
}

Display FitToDesktop()
{
    const Display ideal;
    SDL_Rect room;
    if (SDL_GetDisplayUsableBounds(0, &room) != 0)
        return ideal;
    // With 768 usable points the height is 720, if the ideal is no shorter. The width follows in
    // the ideal's proportions, multiplied before it is divided so that whole numbers lose little.
    const int height = std::clamp(room.h - kRoomForTitleBar, kSmallestHeight, ideal.height);
    return {.width = height * ideal.width / ideal.height, .height = height};
}

SDL_Window* OpenWindow(const std::string& title, const Display& size)
{
    // SDL chooses the window's pixel format from these, so they are set before the window is
    // created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

// With no display SDL falls back on drivers that show nothing. Those are for whoever asks for them by name.
bool FellBackToNoDisplay()
{
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

}  // namespace

Window::Video::Video()
{
    const ForeignCode quiet;
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The order matters: without a successful start there is no driver name, and the check would
    // build a string_view from null.
    if (SDL_Init(SDL_INIT_VIDEO) == 0 && !FellBackToNoDisplay())
        return;
    // The destructor does not run when the constructor throws.
    SDL_Quit();
    throw NoWindowError("The game cannot open its window: there is no display.");
}

Window::Video::~Video()
{
    SDL_Quit();
}

// Members are built in the order of their declaration and destroyed in reverse: SDL's video starts
// first and ends last, and the context goes before its window.
Window::Window(const std::string& title, const std::optional<Display>& size)
    : m_Window(nullptr, SDL_DestroyWindow), m_Context(nullptr, SDL_GL_DeleteContext)
{
    const ForeignCode quiet;
    m_Window.reset(OpenWindow(title, size ? *size : FitToDesktop()));
    if (m_Window)
        m_Context.reset(SDL_GL_CreateContext(m_Window.get()));
    // Without a window the context stays null too, so one check covers both.
    if (!m_Context)
        Fail("the graphics driver offers no OpenGL ES 3");

    SDL_SetWindowMinimumSize(m_Window.get(), kSmallestWidth, kSmallestHeight);
    // Best is to wait for the display unless the frame is late already.
    if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
}

void Window::Present(void* drawn)
{
    // This same context both draws and swaps, so nothing here waits on the fence.
    glDeleteSync(static_cast<GLsync>(drawn));
    m_IsSwapDue = true;
}

void Window::ShowDueFrame()
{
    // Clearing the flag makes a second call do nothing, so a frame is not swapped twice.
    if (std::exchange(m_IsSwapDue, false))
        SDL_GL_SwapWindow(m_Window.get());
}

Display Window::Measure() const
{
    Display display;
    SDL_GL_GetDrawableSize(m_Window.get(), &display.width, &display.height);
    // Neither side is ever 0, whatever SDL reports.
    display.width = std::max(display.width, 1);
    display.height = std::max(display.height, 1);

    const int monitor = SDL_GetWindowDisplayIndex(m_Window.get());
    // Where SDL cannot tell the density or the refresh rate, Display's own defaults stand.
    if (float dpi = 0; SDL_GetDisplayDPI(monitor, &dpi, nullptr, nullptr) == 0 && dpi > 0)
        display.dpi = dpi;
    if (SDL_DisplayMode mode; SDL_GetCurrentDisplayMode(monitor, &mode) == 0 && mode.refresh_rate > 0)
        display.refreshRate = mode.refresh_rate;
    return display;
}

Vec2 Window::PixelAt(int x, int y) const
{
    glm::ivec2 points;
    SDL_GetWindowSize(m_Window.get(), &points.x, &points.y);
    // A window without extent counts as one point, which avoids dividing by 0.
    const Vec2 pixelsPerPoint = Vec2(Screen::Width(), Screen::Height()) / Vec2(glm::max(points, 1));
    // SDL counts rows from the top, the game from the bottom. In a window of 400 by 800 points on
    // a screen of 800 by 1600 pixels, point (10, 0) gives (20, 1598).
    return Vec2(x, points.y - 1 - y) * pixelsPerPoint;
}

void Window::Minimise()
{
    SDL_MinimizeWindow(m_Window.get());
}

}  // namespace engine
