#pragma once

#include "Prelude.h"

#include <bitset>

namespace grumm {

// The gestures seen in this frame and in the one before.
class InputController {
public:
    enum class State { Left, Right, Up, Down, Tap, DoubleTap, _Count };

    void NextFrame() { statesLast = std::exchange(states, {}); }
    void Reset() { states = statesLast = {}; }
    // Ignores a value that is no state.
    void SetState(State state, bool active)
    {
        if (size_t(state) < states.size())
            states[size_t(state)] = active;
    }

    bool IsActive(State state) const { return states.test(size_t(state)); }
    bool WasActivated(State state) const { return IsActive(state) && !statesLast.test(size_t(state)); }
    bool WasDeactivated(State state) const { return !IsActive(state) && statesLast.test(size_t(state)); }

    Vec3 m_TapPosition = kZero;  // in pixels, where the last tap went down
    float m_Tilt = 0;

private:
    std::bitset<size_t(State::_Count)> states;
    std::bitset<size_t(State::_Count)> statesLast;
};

}  // namespace grumm
