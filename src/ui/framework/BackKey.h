#pragma once

#include "Prelude.h"

// Where the back key goes. Screens route it to themselves as they come to the front; the game clears the route when
// its state changes, and calls it when the key is released.
namespace grumm::BackKey {

// A copy, since calling it usually changes the route. Empty when there is none, or while it is held from its screen.
Callback<> Route();
// `depth` is that of the panel of the screen that the route leads to.
void SetRoute(Callback<> route, int depth = 0);

// While a holder stands, the key goes nowhere from a screen whose panel lies beneath the holder's depth: so a notice
// that has no way out but its own buttons holds it from the screens that it covers, and leaves it to those over it.
// A holder lets go by Release, or by being destroyed.
void Hold(Tracked& holder, int depth);
void Release(const Tracked& holder);

}  // namespace grumm::BackKey
