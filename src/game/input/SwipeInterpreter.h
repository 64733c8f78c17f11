#pragma once

#include "base/SingletonComponent.h"
#include "game/input/InputController.h"

namespace grumm {

// Turns the first finger, the mouse, the arrow keys and a gamepad into the states of an InputController, ahead of
// everything else in the frame. A press is at most one swipe, recognised as soon as it has travelled far enough; one
// that ends without is a tap. While it is inactive or the time scale is 0, the states stay as they are.
class SwipeInterpreter : public SingletonComponent<SwipeInterpreter> {
    TYPE(SwipeInterpreter, SingletonComponent<SwipeInterpreter>);

public:
    enum class SwipeState { Begin, Moving, End, Cancel };
    using ProcessPointCallback = Callback<Vec3>;

    grumm::InputController& InputController() { return m_InputController; }
    bool SwipeActive() const { return m_Active; }
    void SetSwipeActive(bool active) { m_Active = active; }
    // Forgets the states, the press and the last tap.
    void Reset();

    // Positions are pixels from the bottom left.
    void ProcessSwipe(SwipeState state, Vec3 position);
    // Sets the one direction that leads from where the press began to `position`; false when that is too near.
    bool ProcessPoint(Vec3 position);
    // As ProcessPoint, but it needs twice the travel, and a diagonal sets two directions.
    bool ProcessPointSquare(Vec3 position);

    ProcessPointCallback m_Debug_StartCallback;  // a press began
    ProcessPointCallback m_Debug_PressCallback;  // it was a swipe

private:
    using State = grumm::InputController::State;

    void OnFirstFrame() override;
    void OnFrame() override;

    // The first two say whether there was a press to process.
    bool ProcessSwipeFromTouch();
    bool ProcessSwipeFromMouse();
    void ProcessSwipeFromJoystick();
    void ReadAxis(std::string_view axis, State negative, State positive);
    void StartPress(Vec3 position);
    void FinishPress(Vec3 position);
    void Tap();

    float m_TapTolerance = 1;  // seconds within which a second tap is a double one
    // How far from level a sideways swipe may be, as a sine, by the screen's shape.
    float m_SwipeDelta_4_3 = 0.6f;
    float m_SwipeDelta_16_9 = 0.6f;
    float m_DampenerValue = 0.3f;  // the old tilt's weight in the new

    grumm::InputController m_InputController;
    Vec3 m_NspDownAt = kZero;
    float m_SwipeMinDist = 40;  // pixels
    float m_Aspect = 0.6f;
    float m_TapTime = 0;
    bool m_IsDown = false;
    bool m_Detected = false;
    bool m_Active = false;
};

}  // namespace grumm
