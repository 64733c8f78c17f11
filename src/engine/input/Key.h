#pragma once

#include <cstdint>

namespace engine {

// Keys of the keyboard, and buttons of any gamepad.
// clang-format off
enum class Key : uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down,
    Escape,  // the back key, which a gamepad's back and B buttons press too
    Enter, Space, Tab, Backspace, Delete, Home, End,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    PadLeft, PadRight, PadUp, PadDown, PadStart,
    Count
};
// clang-format on

enum class MouseButton : uint8_t { Left, Right, Middle, Count };

}  // namespace engine
