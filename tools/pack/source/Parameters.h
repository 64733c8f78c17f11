#pragma once

#include "pack/source/Node.h"

namespace pack {

// A copy of a value with the parameters of a map filled in.
//
// ${name} works in any key or scalar and must be known; "$${" stands for "${". Outside quotes $name will do, where the
// name is known. A parameter that is the whole scalar keeps its type. An unquoted scalar that begins with "=" is then
// worked out as arithmetic.
Node FillParameters(const Node& node, const Node& parameters);

}  // namespace pack
