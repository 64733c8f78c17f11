#pragma once

#include "Prelude.h"
#include "engine/math/Random.h"

namespace grumm::sim {

class Driver;

// A player without a plan. It leaves the game with the focus and with nothing held, and is never let quit.
class Monkey {
public:
    explicit Monkey(Driver& driver);

    void Play(int inputs);

private:
    void DoSomething();
    void TapAnywhere();
    void TapAnyButton();
    void DragAnywhere();
    void StrikeAnyKey();
    void LookAway();
    Vec2 AnyPoint();

    Driver& m_Driver;
    RandomSource& m_Random;
};

}  // namespace grumm::sim
