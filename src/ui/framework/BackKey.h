#pragma once

#include "Prelude.h"

// Where the back key goes. Screens route it to themselves as they come to the front; the game clears the route when
// its state changes, and calls it when the key is released.
namespace grumm::BackKey {

// A copy, since calling it usually changes the route. Empty when there is none.
Callback<> Route();
void SetRoute(Callback<> route);

}  // namespace grumm::BackKey
