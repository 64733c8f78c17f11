#pragma once

namespace grumm {

// How far in from each edge of the screen, in pixels, a finger counts as being at that edge.
float TouchThreshold();

// Whether the player asks for the console in this frame: on a touch screen by exactly three fingers on three different
// edges, elsewhere by pressing 0 with the right Alt key held.
bool IsOpeningGestureMade(float touchThreshold);

}  // namespace grumm
