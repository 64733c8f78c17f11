#pragma once

#include "pack/source/Node.h"

namespace pack {

// The range of a field, as grumm-classes writes it ([min, max], both included), held against an authored number: "what
// is -16, but must lie in 0.5 to 60", as the game says it, or empty when the number lies within it or there is no
// range.
std::string OutsideRange(const Node& range, const Node& number, const std::string& what);
std::string OutsideRange(double min, double max, const Node& number, const std::string& what);

}  // namespace pack
