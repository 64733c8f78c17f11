#pragma once

#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class Stick { LeftX, LeftY, RightX, Count };

// A set of buttons, as they are in this frame and as they were in the one before.
template <class Button>
class ButtonStates {
public:
    bool IsHeld(Button button) const { return m_Now[size_t(button)]; }
    bool HasChanged(Button button) const { return m_Now[size_t(button)] != m_Before[size_t(button)]; }
    bool AnyHasChanged() const { return m_Now != m_Before; }

    // Refuses to undo a change of this frame.
    bool TrySet(Button button, bool held)
    {
        if (held != IsHeld(button) && HasChanged(button))
            return false;
        m_Now[size_t(button)] = held;
        return true;
    }
    void BeginFrame() { m_Before = m_Now; }

private:
    std::bitset<size_t(Button::Count)> m_Now, m_Before;
};

// The host's side of Input. A host or a test tells it what happens, in order; BeginFrame turns that into the state of
// a frame. An event that would hide an earlier one from the game waits for the next frame, with all that follows it.
class InputFeed {
public:
    struct State {
        Vec2 mousePosition{0, 0};
        ButtonStates<MouseButton> mouseButtons;
        float mouseWheel = 0;
        std::vector<Touch> touches;
        ButtonStates<Key> keys;
        std::string typedText;
        float sticks[size_t(Stick::Count)] = {};
        Vec3 acceleration{0, 0, 0};
        std::vector<std::string> gamepadNames;
    };

    void MoveMouse(Vec2 position) { m_Waiting.push_back(MouseMove{position}); }
    void Press(MouseButton button) { m_Waiting.push_back(MouseChange{button, true}); }
    void Release(MouseButton button) { m_Waiting.push_back(MouseChange{button, false}); }
    void TurnWheel(float notches) { m_Waiting.push_back(WheelTurn{notches}); }
    void Press(Key key) { m_Waiting.push_back(KeyChange{key, true}); }
    void Release(Key key) { m_Waiting.push_back(KeyChange{key, false}); }
    void Type(std::string_view text) { m_Waiting.push_back(Typing{std::string(text)}); }
    void MoveFinger(int fingerId, TouchPhase phase, Vec2 position);
    // Lets go of everything, for when the releases will go to another window.
    void ReleaseAll();

    void SetStick(Stick stick, float value) { m_State.sticks[size_t(stick)] = value; }
    void SetAcceleration(Vec3 acceleration) { m_State.acceleration = acceleration; }
    void SetGamepadNames(std::vector<std::string> names) { m_State.gamepadNames = std::move(names); }

    void BeginFrame();
    const State& Current() const { return m_State; }
    // Whether every event has reached a frame.
    bool IsDrained() const { return m_Waiting.empty(); }

private:
    struct MouseMove {
        Vec2 position;
    };
    struct MouseChange {
        MouseButton button;
        bool held;
    };
    struct WheelTurn {
        float notches;
    };
    struct KeyChange {
        Key key;
        bool held;
    };
    struct Typing {
        std::string text;
    };
    struct LiftFingers {};

    // Each returns false when the event has to wait.
    bool Apply(const MouseMove& move);
    bool Apply(const MouseChange& change);
    bool Apply(const WheelTurn& turn);
    bool Apply(const KeyChange& change);
    bool Apply(const Typing& typing);
    bool Apply(const Touch& event);
    bool Apply(LiftFingers);
    bool PutDown(const Touch& finger);
    bool WorkMouse(const Touch& event);
    void AgeTouches();

    State m_State;
    std::vector<std::variant<MouseMove, MouseChange, WheelTurn, KeyChange, Typing, Touch, LiftFingers>> m_Waiting;
    std::optional<int> m_MouseFinger;
};

}  // namespace engine
