#pragma once

#include "engine/input/InputFeed.h"

union SDL_Event;

namespace engine {

class Window;

// Tells an InputFeed what the mouse, the touch screen, the keyboard and the gamepads do.
class SdlInput {
public:
    SdlInput(InputFeed& feed, const Window& window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;

    // Ignores events that are not input.
    void Handle(const SDL_Event& event);

private:
    void HandleKey(const SDL_Event& event);
    void HandleMouseButton(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event, TouchPhase phase);
    void HandleStick(const SDL_Event& event);
    void AddGamepad(int deviceIndex);
    void RemoveGamepad(int instanceId);
    void PublishGamepads();

    InputFeed& m_Feed;
    const Window& m_Window;
    std::vector<int> m_Gamepads;  // by instance id
};

}  // namespace engine
