/*
 * Plugs a virtual SDL gamepad in, holds its stick and a button, and pulls it out again, checking
 * at each step what the game's input reports. Events go from SDL through SdlInput into the feed,
 * and are read from Input after a poll has begun a new frame.
 */
#include "engine/Engine.h"
#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "host/desktop/SdlInput.h"
#include "host/desktop/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Gamepad, MayBePluggedInAndPulledOutWithItsStickHeld)
{
    // The test's window need not have the focus, and without this hint SDL could then drop gamepad
    // events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Window window("GamepadTest", std::nullopt);
    Display display = window.Measure();
    const Host::Provision<Display> displayProvision(display);
    InputFeed feed;
    const Host::Provision<InputFeed> feedProvision(feed);
    SdlInput input(feed, window);
    const auto poll = [&] {
        for (SDL_Event event; SDL_PollEvent(&event);)
            input.Handle(event);
        feed.BeginFrame();
    };
    poll();
    const size_t others = Input::GamepadNames().size();

    const int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
    poll();
    ASSERT_EQ(Input::GamepadNames().size(), others + 1);

    SDL_Joystick* const joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    poll();
    // SDL's lowest value on this axis is up, which the game calls 1.
    EXPECT_EQ(Input::Axis("Vertical"), 1);
    EXPECT_TRUE(Input::WasButtonPressed("Start"));

    // Neither stick nor button is let go first, so the pulling out alone must bring both to rest.
    SDL_JoystickDetachVirtual(pad);
    poll();
    EXPECT_EQ(Input::GamepadNames().size(), others);
    EXPECT_EQ(Input::Axis("Vertical"), 0);
    EXPECT_FALSE(Input::IsButtonHeld("Start"));
}

}  // namespace
}  // namespace engine
