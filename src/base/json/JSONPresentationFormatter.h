#pragma once

#include <string>
#include <string_view>

namespace grumm::JSONPresentationFormatter {

// Lays JSON text out for people: a line for each member and element, indented by tabs. It does not check the text.
std::string Format(std::string_view json);

}  // namespace grumm::JSONPresentationFormatter
