#pragma once

#include "pack/source/Node.h"

namespace pack {

// The range of a field, as grumm-classes writes it ([min, max], both included), held against an authored number: "what
// is -16, but must lie in 0.5 to 60", as the game says it, or empty when the number lies within it or there is no
// range.
std::string OutsideRange(const Node& range, const Node& number, const std::string& what);
std::string OutsideRange(double min, double max, const Node& number, const std::string& what);

// Why an authored number is no whole number as the game reads one, said as "what: expected a whole number, ...", or
// empty. A point or an exponent is refused even in a whole value: "1.000" is more likely a thousand than one.
std::string NotWhole(const Node& number, const std::string& what);

}  // namespace pack
