#pragma once

#include "pack/model/Assembly.h"
#include "pack/model/Part.h"

namespace pack {

// Applies the keys that deform and paint a part, in its own space and in the order of the table in Operators.cpp.
void ApplyOperators(Assembly& assembly, const Part& part);
std::string OperatorNames();

// Darkens what lies near y = 0, as the ground would shade it.
void Occlude(Assembly& assembly, const Node& value);

void Tint(Assembly& assembly, Color tint);

}  // namespace pack
