#pragma once

#include "Prelude.h"

namespace kits {

// A text without its markup, and for each character the colour that the markup gave it, if any.
struct MarkedText {
    std::u32string characters;
    std::vector<std::optional<Color32>> colors;

    // "[rrggbb]" and "[rrggbbaa]" begin a colour, and "[-]" goes back to the one before. Other brackets are text.
    void Parse(std::string_view utf8, bool usesMarkup);
};

}  // namespace kits
