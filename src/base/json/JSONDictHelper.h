#pragma once

#include "Prelude.h"

// Typed look-ups in JSON that came from outside. Nothing here throws. A missing key gives false, and logs an error when
// it is required; a value of the wrong kind logs an error and gives false. In both cases `value` stays as it was.
namespace grumm::JSONDictHelper {

// A value that is not a text reads as the empty text.
bool SafeTryGet(const Json& map, std::string_view key, std::string& value, bool required = false);
// Null reads as 0.
bool SafeTryGet(const Json& map, std::string_view key, float& value, bool required = false);
// Goes through a float, and is cut towards zero.
bool SafeTryGet(const Json& map, std::string_view key, int& value, bool required = false);
// Also takes the texts "True" and "False", in any case.
bool SafeTryGet(const Json& map, std::string_view key, bool& value, bool required = false);

// The default for null, and with an error line for anything else that is no number.
float GetAsFloat(const Json& value, float defaultValue);

}  // namespace grumm::JSONDictHelper
