#pragma once

#include "Prelude.h"

namespace grumm::sim {

// Finding things on the screen, in pixels. A name may be the end of a path, "Shop/Close", and of several active objects
// that bear it the first that will do is taken.

// Where the object is drawn. Throws ScriptError when it is inactive or off the screen.
Vec2 PointOf(std::string_view name);
// As PointOf, but also throws unless a press there reaches the object or a part of it.
Vec2 PointToPress(std::string_view name);
// The middle of the first touch box on an object of that very name that a press would reach.
std::optional<Vec2> PressablePoint(std::string_view name);
// The middle of each touch box that a press would reach.
std::vector<Vec2> PressablePoints();

}  // namespace grumm::sim
