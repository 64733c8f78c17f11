#pragma once

#include "engine/render/Surface.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

struct SDL_Window;

namespace engine {

// Shows the game's finished frames in its window from a thread of its own, through a second graphics context that
// shares the game's textures and fences. The swap waits for all that its context has been given, so with the copy
// to the window and the swap here, the game's thread goes on to the next frame while the renderer draws this one.
class FramePresenter {
public:
    // The driver offers no context that shares the game's, or it cannot be made current on another thread.
    struct Unavailable : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The game's context must be current on the calling thread, and stays so. Throws Unavailable.
    FramePresenter(SDL_Window* window, void* gameContext);
    // Lets a frame that is being shown finish; one still waiting is dropped.
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Waits until the frame handed on before is in the window, and hands this one on.
    void Present(const Surface::Frame& frame);

private:
    enum class State { Starting, Ready, Failed };

    void Run();
    // On the presenting thread: its context and the little it draws with.
    bool Prepare();
    void Show(const Surface::Frame& frame);

    SDL_Window* m_Window;
    void* m_Context = nullptr;
    unsigned m_Program = 0;
    unsigned m_Sampler = 0;
    unsigned m_NoInputs = 0;

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    State m_State = State::Starting;
    std::optional<Surface::Frame> m_Next;
    bool m_IsShowing = false;
    bool m_IsStopping = false;
    std::thread m_Thread;
};

}  // namespace engine
