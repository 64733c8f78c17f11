/*
 * Answers questions about the player's input from the state that the host's InputFeed holds, and
 * keeps none of its own. Presses and releases are worked out by comparing a button in this frame
 * with the one before. Axes and named buttons are laid over the plain keys through constant
 * tables, so several keys and a stick can serve one name.
 */
#include "engine/input/Input.h"

#include "engine/core/Host.h"
#include "engine/input/InputFeed.h"

#include <algorithm>

namespace engine {
namespace {

struct AxisBinding {
    std::string_view name;
    Stick stick;
    std::span<const Key> negative, positive;
};

constexpr Key kLeftKeys[] = {Key::Left, Key::A, Key::PadLeft};
constexpr Key kRightKeys[] = {Key::Right, Key::D, Key::PadRight};
constexpr Key kDownKeys[] = {Key::Down, Key::S, Key::PadDown};
constexpr Key kUpKeys[] = {Key::Up, Key::W, Key::PadUp};
constexpr Key kStartKeys[] = {Key::Enter, Key::PadStart};

constexpr AxisBinding kAxes[] = {
    {"Horizontal", Stick::LeftX, kLeftKeys, kRightKeys},
    {"Vertical", Stick::LeftY, kDownKeys, kUpKeys},
    {"Tilt", Stick::RightX, {}, {}},
};

const InputFeed::State& Now()
{
    return Host::Get<InputFeed>().Current();
}

bool IsAnyHeld(std::span<const Key> keys)
{
    return std::ranges::any_of(keys, [](Key key) { return Input::IsHeld(key); });
}

}  // namespace

Vec2 Input::MousePosition()
{
    return Now().mousePosition;
}

bool Input::IsHeld(MouseButton button)
{
    return Now().mouseButtons.IsHeld(button);
}

bool Input::WasPressed(MouseButton button)
{
    // Held now and different from the frame before, so it is true for one frame per press. A
    // release is the same change with the button up.
    return IsHeld(button) && Now().mouseButtons.HasChanged(button);
}

bool Input::WasReleased(MouseButton button)
{
    return !IsHeld(button) && Now().mouseButtons.HasChanged(button);
}

float Input::MouseWheel()
{
    return Now().mouseWheel;
}

std::span<const Touch> Input::Touches()
{
    return Now().touches;
}

bool Input::IsHeld(Key key)
{
    return Now().keys.IsHeld(key);
}

bool Input::WasPressed(Key key)
{
    return IsHeld(key) && Now().keys.HasChanged(key);
}

bool Input::WasReleased(Key key)
{
    return !IsHeld(key) && Now().keys.HasChanged(key);
}

std::string_view Input::TypedText()
{
    return Now().typedText;
}

float Input::Axis(std::string_view name)
{
    // The names are matched exactly, capitals included.
    const auto axis = std::ranges::find(kAxes, name, &AxisBinding::name);
    if (axis == std::end(kAxes))
        return 0;
    // Keys win over the stick, and opposite keys cancel out: with D held this is 1 - 0 = 1, with A
    // and D it is 0 and the stick decides. "Tilt" has no keys, so its stick always does.
    const int byKeys = int(IsAnyHeld(axis->positive)) - int(IsAnyHeld(axis->negative));
    return byKeys != 0 ? float(byKeys) : Now().sticks[size_t(axis->stick)];
}

bool Input::IsButtonHeld(std::string_view name)
{
    return name == "Start" && IsAnyHeld(kStartKeys);
}

bool Input::WasButtonPressed(std::string_view name)
{
    // Looks at each key by itself, so Enter counts as a press even while the gamepad's start
    // button is already held.
    return name == "Start" && std::ranges::any_of(kStartKeys, [](Key key) { return WasPressed(key); });
}

Vec3 Input::Acceleration()
{
    return Now().acceleration;
}

std::span<const std::string> Input::GamepadNames()
{
    return Now().gamepadNames;
}

}  // namespace engine
