/*
 * Plays input through the host's feed and runs the driver's frames between the changes, so a press
 * and its release fall in different frames.
 */
#include "sim/Gestures.h"

#include "sim/Driver.h"

namespace grumm::sim {
namespace {

constexpr float kSwipeLength = 0.15f;  // of the screen's height
constexpr int kSwipeFrames = 3;

}  // namespace

void Tap(Driver& driver, Vec2 point)
{
    Drag(driver, point, point, 0);
}

// Takes `frames` + 2 frames, one for the press and one for the release. With 0 the loop is passed
// over, so Tap never divides by zero.
void Drag(Driver& driver, Vec2 from, Vec2 to, int frames)
{
    InputFeed& input = driver.GetHost().input;
    input.MoveMouse(from);
    input.Press(MouseButton::Left);
    driver.RunFrame();
    for (int frame = 1; frame <= frames; ++frame) {
        input.MoveMouse(glm::mix(from, to, float(frame) / float(frames)));
        driver.RunFrame();
    }
    input.Release(MouseButton::Left);
    driver.RunFrame();
}

void Swipe(Driver& driver, Vec2 direction)
{
    const Vec2 middle = ScreenSize() / 2.0f;
    // On a screen 1000 pixels high this moves 150 pixels, 50 in each of three frames.
    Drag(driver, middle, middle + direction * kSwipeLength * ScreenSize().y, kSwipeFrames);
}

void Strike(Driver& driver, Key key)
{
    driver.GetHost().input.Press(key);
    driver.RunFrame();
    driver.GetHost().input.Release(key);
    driver.RunFrame();
}

Vec2 ScreenSize()
{
    return Vec2(Screen::Width(), Screen::Height());
}

}  // namespace grumm::sim
