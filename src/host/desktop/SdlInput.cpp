/*
 * Turns SDL events into calls on the feed. Handle picks a path by event type; keys and buttons go
 * through the binding tables to Change, while pointer positions are first turned into the game's
 * pixels, counted from the bottom. Gamepads are opened and closed as they come and go, and the
 * feed is then given the whole list of names again.
 */
#include "host/desktop/SdlInput.h"

#include "host/desktop/Window.h"

#include <SDL.h>
#include <algorithm>

namespace engine {
namespace {

constexpr float kStickDeadZone = 0.2f;

// The code is a plain int, so that one template serves scancodes, buttons and axes alike.
template <class Ours>
struct Binding {
    int code;
    Ours ours;
};

// By position on the keyboard, so that WASD is a cross in every layout.
constexpr Binding<Key> kKeys[] = {
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
};

constexpr Binding<Key> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::PadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::PadUp},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::PadDown},
    {SDL_CONTROLLER_BUTTON_START, Key::PadStart},    {SDL_CONTROLLER_BUTTON_BACK, Key::Escape},
    {SDL_CONTROLLER_BUTTON_B, Key::Escape},
};

// The right stick's vertical axis is not listed, so HandleStick drops its events.
constexpr Binding<Stick> kSticks[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, Stick::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, Stick::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, Stick::RightX},
};

constexpr Binding<MouseButton> kMouseButtons[] = {
    {SDL_BUTTON_LEFT, MouseButton::Left},
    {SDL_BUTTON_RIGHT, MouseButton::Right},
    {SDL_BUTTON_MIDDLE, MouseButton::Middle},
};

// Gives nothing for a code that the table does not list, and callers then ignore the event.
template <class Ours, size_t count>
std::optional<Ours> Translate(const Binding<Ours> (&bindings)[count], int code)
{
    const auto found = std::ranges::find(bindings, code, &Binding<Ours>::code);
    return found == std::end(bindings) ? std::nullopt : std::optional(found->ours);
}

// Letters and the digits 1 to 9 are runs in SDL's numbering and must stay runs in Key: C lies two
// after A in both. SDL puts 0 after 9, so that digit is looked up in the table.
std::optional<Key> KeyAt(SDL_Scancode code)
{
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return Key(int(Key::A) + code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return Key(int(Key::Digit1) + code - SDL_SCANCODE_1);
    return Translate(kKeys, code);
}

template <class Button>
void Change(InputFeed& feed, std::optional<Button> button, Uint8 state)
{
    if (button && state == SDL_PRESSED)
        feed.Press(*button);
    else if (button)
        feed.Release(*button);
}

}  // namespace

// Both references are kept, so the feed and the window must outlive this object. Gamepads that are
// already plugged in are announced by SDL as added, and so are opened through Handle as well.
SdlInput::SdlInput(InputFeed& feed, const Window& window) : m_Feed(feed), m_Window(window)
{
    // The feed lets the first finger work the mouse by itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Where this fails there are simply no gamepads.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlInput::~SdlInput()
{
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEMOTION: return m_Feed.MoveMouse(m_Window.PixelAt(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return HandleMouseButton(event);
    case SDL_MOUSEWHEEL: return m_Feed.TurnWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN: return HandleFinger(event, TouchPhase::Began);
    case SDL_FINGERMOTION: return HandleFinger(event, TouchPhase::Moved);
    case SDL_FINGERUP: return HandleFinger(event, TouchPhase::Ended);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return HandleKey(event);
    case SDL_TEXTINPUT: return m_Feed.Type(event.text.text);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return Change(m_Feed, Translate(kPadButtons, event.cbutton.button), event.cbutton.state);
    case SDL_CONTROLLERAXISMOTION: return HandleStick(event);
    // For an added device `which` is an index, but for a removed one it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: return AddGamepad(event.cdevice.which);
    case SDL_CONTROLLERDEVICEREMOVED: return RemoveGamepad(event.cdevice.which);
    }
}

void SdlInput::HandleKey(const SDL_Event& event)
{
    // A key that is held down sends repeats; dropping them leaves one press for each release.
    if (!event.key.repeat)
        Change(m_Feed, KeyAt(event.key.keysym.scancode), event.key.state);
}

void SdlInput::HandleMouseButton(const SDL_Event& event)
{
    // The mouse is moved first, so that the press or release happens where the event says.
    m_Feed.MoveMouse(m_Window.PixelAt(event.button.x, event.button.y));
    Change(m_Feed, Translate(kMouseButtons, event.button.button), event.button.state);
}

void SdlInput::HandleFinger(const SDL_Event& event, TouchPhase phase)
{
    // A touch pad reports fingers too, but they are not on the screen.
    if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT)
        return;
    // SDL gives fractions of the window from its top left. On a screen of 1080 by 1920, (0.5,
    // 0.25) becomes (540, 1440).
    const Vec2 position(event.tfinger.x * float(Screen::Width()), (1 - event.tfinger.y) * float(Screen::Height()));
    m_Feed.MoveFinger(int(event.tfinger.fingerId), phase, position);
}

void SdlInput::HandleStick(const SDL_Event& event)
{
    const std::optional<Stick> stick = Translate(kSticks, event.caxis.axis);
    if (!stick)
        return;
    // The axis runs from -32768 to 32767, so the lowest value would come out just below -1.
    const float value = std::max(float(event.caxis.value) / SDL_JOYSTICK_AXIS_MAX, -1.0f);
    // SDL's vertical axis grows downwards.
    const float upIsPositive = stick == Stick::LeftY ? -value : value;
    // A reading of 6000 is about 0.18 and counts as 0; 8000 is about 0.24 and passes as it is, not
    // rescaled from the edge of the dead zone.
    m_Feed.SetStick(*stick, std::abs(value) < kStickDeadZone ? 0 : upIsPositive);
}

void SdlInput::AddGamepad(int deviceIndex)
{
    // Indices shift as devices come and go, while the instance id stays with the device until it
    // is unplugged.
    const int instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL counts how often a gamepad is opened, and RemoveGamepad closes it once, so one that is
    // already listed is not opened again.
    if (std::ranges::count(m_Gamepads, instanceId) == 0 && SDL_GameControllerOpen(deviceIndex))
        m_Gamepads.push_back(instanceId);
    PublishGamepads();
}

void SdlInput::RemoveGamepad(int instanceId)
{
    // Only a gamepad that was opened here is closed.
    if (std::erase(m_Gamepads, instanceId) > 0)
        SDL_GameControllerClose(SDL_GameControllerFromInstanceID(instanceId));
    PublishGamepads();
}

void SdlInput::PublishGamepads()
{
    std::vector<std::string> names;
    for (const int instanceId : m_Gamepads) {
        // SDL may know no name, and a std::string cannot be made from null.
        const char* name = SDL_GameControllerName(SDL_GameControllerFromInstanceID(instanceId));
        names.push_back(name ? name : "Gamepad");
    }
    m_Feed.SetGamepadNames(std::move(names));
}

}  // namespace engine
