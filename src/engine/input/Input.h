#pragma once

#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <span>
#include <string>
#include <string_view>

namespace engine {

// What the player's hands are doing in this frame. Positions are pixels from the bottom left of the screen. However
// short a press is, it is held for at least one frame, at the place where it began.
class Input {
public:
    // The first finger on a touch screen works the mouse too, so code for one pointer needs only these.
    static Vec2 MousePosition();
    static bool IsHeld(MouseButton button);
    static bool WasPressed(MouseButton button);
    static bool WasReleased(MouseButton button);
    // Notches turned in this frame, positive away from the player.
    static float MouseWheel();

    // Real fingers only, oldest first.
    static std::span<const Touch> Touches();

    static bool IsHeld(Key key);
    static bool WasPressed(Key key);
    static bool WasReleased(Key key);
    // The characters typed in this frame, as UTF-8.
    static std::string_view TypedText();

    // -1 to 1, not smoothed. "Horizontal" and "Vertical" are the arrows, WASD, a gamepad's cross and its left stick;
    // "Tilt" is its right stick. Any other name gives 0.
    static float Axis(std::string_view name);
    // "Start" is Enter or a gamepad's start button.
    static bool IsButtonHeld(std::string_view name);
    static bool WasButtonPressed(std::string_view name);

    // In g; zero where there is no sensor.
    static Vec3 Acceleration();
    static std::span<const std::string> GamepadNames();
};

}  // namespace engine
