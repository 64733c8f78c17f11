#pragma once

#include "Prelude.h"

namespace kits {

// A character that takes no room at the end of a line.
bool IsBlank(char32_t character);

// Whether a line may end between two characters: after blanks and hyphens, and within scripts that have no blanks
// wherever that leaves no mark, vowel or bracket stranded, nor a number without the counter after it.
bool MayBreakBetween(char32_t before, char32_t after);

}  // namespace kits
