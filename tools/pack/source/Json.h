#pragma once

#include "pack/source/Node.h"

namespace pack {

// Compact JSON. Bare numbers, true and false keep their types; every other scalar is a string.
std::string ToJson(const Node& node);

std::string QuoteJson(std::string_view text);

}  // namespace pack
