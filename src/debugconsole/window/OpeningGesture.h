#pragma once

namespace grumm {

// Whether the player asks for the console in this frame: on a touch screen by exactly three fingers on three different
// edges, elsewhere by pressing 0 with the right Alt key held.
bool IsOpeningGestureMade();

}  // namespace grumm
