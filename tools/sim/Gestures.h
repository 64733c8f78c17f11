#pragma once

#include "Prelude.h"
#include "engine/input/Key.h"

namespace grumm::sim {

class Driver;

// What a player's hand does, with the frames that it takes. Points are pixels from the bottom left of the screen.

void Tap(Driver& driver, Vec2 point);
// Presses, moves evenly over that many frames, and lets go.
void Drag(Driver& driver, Vec2 from, Vec2 to, int frames);
// A quick drag from the middle of the screen.
void Swipe(Driver& driver, Vec2 direction);
void Strike(Driver& driver, Key key);

Vec2 ScreenSize();

}  // namespace grumm::sim
