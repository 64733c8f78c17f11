/*
 * Reduces touch or mouse input to begin, moving, end and cancel steps, which ProcessSwipe turns
 * into direction and tap states. Touches take precedence over the mouse, and the axes are read
 * only in a frame without a press to process. The steps share the press's start point, whether it
 * is down and whether its swipe has been detected. OnFirstFrame sets the limits that ProcessPoint
 * measures against, from the screen's size and shape.
 */
#include "game/input/SwipeInterpreter.h"

#include "base/AspectControl.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"

namespace grumm {

namespace {
constexpr float kSwipeShareOfScreenHeight = 0.04f;
constexpr float kAxisThreshold = 0.5f;
// As a sine, about 14.5 degrees: a swipe closer than that to an axis sets only that axis's
// direction.
constexpr float kSquareThreshold = 0.25f;
}  // namespace

DESCRIBE(SwipeInterpreter)
{
    ORDER(-10);
    FIELD(m_TapTolerance);
    FIELD(m_SwipeDelta_4_3);
    FIELD(m_SwipeDelta_16_9);
    FIELD(m_DampenerValue);
}

void SwipeInterpreter::OnFirstFrame()
{
    // Measured once, so a later change of screen size has no effect. At a height of 1080 pixels it
    // is 43.2.
    m_SwipeMinDist = float(Screen::Height()) * kSwipeShareOfScreenHeight;
    m_Aspect = Lerp(m_SwipeDelta_4_3, m_SwipeDelta_16_9, AspectControl::Instance()->AspectDelta());
}

void SwipeInterpreter::OnFrame()
{
    if (!m_Active || Time::Scale() <= 0)
        return;

    // Must come before this frame's states are set: it moves the current ones to the last frame
    // and clears them, so a state ends unless it is set again.
    m_InputController.NextFrame();
    // With the default weight, a jump of the reading from 0 to 1 gives 0.7 in the first frame and
    // 0.91 in the next. Without a press to process, ProcessSwipeFromJoystick replaces the result.
    m_InputController.m_Tilt = Lerp(Input::Acceleration().x, m_InputController.m_Tilt, m_DampenerValue);
    const bool wasPressed = Input::Touches().empty() ? ProcessSwipeFromMouse() : ProcessSwipeFromTouch();
    if (!wasPressed)
        ProcessSwipeFromJoystick();
}

void SwipeInterpreter::Reset()
{
    m_InputController.Reset();
    m_IsDown = false;
    m_Detected = false;
    m_NspDownAt = kZero;
    m_TapTime = 0;
}

bool SwipeInterpreter::ProcessSwipeFromTouch()
{
    const Touch& touch = Input::Touches().front();
    const Vec3 position(touch.position, 0);
    switch (touch.phase) {
    case TouchPhase::Began: ProcessSwipe(SwipeState::Begin, position); break;
    case TouchPhase::Moved: ProcessSwipe(SwipeState::Moving, position); break;
    case TouchPhase::Ended: ProcessSwipe(SwipeState::End, position); break;
    case TouchPhase::Canceled: ProcessSwipe(SwipeState::Cancel, position); break;
    // A resting finger has nothing new to tell, so the axes are still read.
    case TouchPhase::Stationary: return false;
    }
    return true;
}

bool SwipeInterpreter::ProcessSwipeFromMouse()
{
    const bool isHeld = Input::IsHeld(MouseButton::Left);
    // After the button is let go, m_IsDown is still set for one more pass, which delivers the End
    // step.
    if (!isHeld && !m_IsDown)
        return false;

    const SwipeState whileHeld = m_IsDown ? SwipeState::Moving : SwipeState::Begin;
    ProcessSwipe(isHeld ? whileHeld : SwipeState::End, Vec3(Input::MousePosition(), 0));
    return true;
}

void SwipeInterpreter::ProcessSwipeFromJoystick()
{
    ReadAxis("Horizontal", State::Left, State::Right);
    ReadAxis("Vertical", State::Down, State::Up);
    m_InputController.m_Tilt = Clamp(Input::Axis("Tilt") + Input::Acceleration().x, -1.0f, 1.0f);
}

void SwipeInterpreter::ReadAxis(std::string_view axis, State negative, State positive)
{
    const float value = Input::Axis(axis);
    // Exactly half does not count. An axis that is held sets its state anew each frame, so
    // WasActivated holds only in the first.
    if (std::abs(value) <= kAxisThreshold)
        return;
    m_InputController.SetState(value > 0 ? positive : negative, true);
    // If a finger is resting meanwhile, its press is thereby used up and will be neither swipe nor
    // tap.
    m_Detected = true;
}

void SwipeInterpreter::ProcessSwipe(SwipeState state, Vec3 position)
{
    switch (state) {
    case SwipeState::Begin:
        if (!m_IsDown) {
            StartPress(position);
            m_Detected = false;
        }
        break;
    case SwipeState::Moving:
        // One swipe for each press: further movement is ignored until the next one begins.
        if (m_Detected)
            break;
        // A move without a beginning starts the press here, so ProcessPoint finds no travel yet.
        if (!m_IsDown)
            StartPress(position);
        m_Detected = ProcessPoint(position);
        break;
    case SwipeState::End:
        if (m_IsDown)
            FinishPress(position);
        m_IsDown = false;
        break;
    case SwipeState::Cancel: m_IsDown = false; break;
    }
}

void SwipeInterpreter::StartPress(Vec3 position)
{
    m_IsDown = true;
    m_NspDownAt = position;
    m_Debug_StartCallback(position);
}

void SwipeInterpreter::FinishPress(Vec3 position)
{
    // A swipe already found is not set a second time; otherwise the end point gets a last chance
    // to be one.
    m_Detected = m_Detected || ProcessPoint(position);
    if (m_Detected)
        m_Debug_PressCallback(position);
    else
        Tap();
}

void SwipeInterpreter::Tap()
{
    const float now = Time::SinceSceneLoad();
    const bool isSecond = now - m_TapTime < m_TapTolerance;
    // Zero keeps a third tap from pairing with the second: taps at 10, 10.4 and 10.8 seconds give
    // single, double, single.
    m_TapTime = isSecond ? 0 : now;
    if (isSecond)
        m_InputController.SetState(State::DoubleTap, true);
    m_InputController.SetState(State::Tap, true);
    m_InputController.m_TapPosition = m_NspDownAt;
}

bool SwipeInterpreter::ProcessPoint(Vec3 position)
{
    const Vec2 travel(position - m_NspDownAt);
    if (Magnitude(travel) <= m_SwipeMinDist)
        return false;

    const Vec2 direction = Normalized(travel);
    // With limits of 43.2 pixels and 0.6, a travel of (48, 14) has the direction (0.96, 0.28) and
    // is Right; (30, 40) has (0.6, 0.8) and is Up.
    if (direction.x != 0 && std::abs(direction.y) <= m_Aspect)
        m_InputController.SetState(direction.x < 0 ? State::Left : State::Right, true);
    else
        m_InputController.SetState(direction.y > 0 ? State::Up : State::Down, true);
    m_Debug_PressCallback(position);
    return true;
}

bool SwipeInterpreter::ProcessPointSquare(Vec3 position)
{
    const Vec2 travel(position - m_NspDownAt);
    if (Magnitude(travel) <= 2 * m_SwipeMinDist)
        return false;

    const Vec2 direction = Normalized(travel);
    // The axes are tested separately: (80, 60) has the direction (0.8, 0.6) and sets both Up and
    // Right. A unit vector exceeds the threshold on at least one of them.
    if (std::abs(direction.y) > kSquareThreshold)
        m_InputController.SetState(direction.y > 0 ? State::Up : State::Down, true);
    if (std::abs(direction.x) > kSquareThreshold)
        m_InputController.SetState(direction.x < 0 ? State::Left : State::Right, true);
    m_Debug_PressCallback(position);
    return true;
}

}  // namespace grumm
