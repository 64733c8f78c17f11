#pragma once

#include <string>
#include <string_view>

namespace engine {

// Makes a text fit to be a value in a query. A blank becomes "+", and any byte that could mean something there "%" and
// two lower-case hexadecimal digits.
std::string EscapeUrl(std::string_view text);
// A "%" without two digits after it stands for itself.
std::string UnescapeUrl(std::string_view text);

}  // namespace engine
