#pragma once

#include "Prelude.h"

namespace grumm::Color_Extensions {

// Reads "RRGGBB" or "RRGGBBAA". Any other length logs an error and gives black.
Color FromHex(std::string_view colour);
// A character that is no hexadecimal digit is logged and counts as 0.
int HexToInt(char hexChar);
// "RRGGBB"
std::string ToHex(Color colour);

}  // namespace grumm::Color_Extensions
