#pragma once

#include "Prelude.h"

namespace kits {

// A character that takes no room at the end of a line.
bool IsBlank(char32_t character);

// Whether a line may end between two characters: after blanks and hyphens, and within scripts that have no blanks
// wherever that leaves no mark, vowel or bracket stranded, nor a number without the counter after it.
bool MayBreakBetween(char32_t before, char32_t after);

// Whether a break that is allowed between two characters splits a word of katakana: a line ends there only when it has
// no other place to end.
bool SplitsWord(char32_t before, char32_t after);

// Whether these characters, as a line of their own at the end of a paragraph, are a lone character of a script without
// blanks, with nothing after it but the marks that may not begin a line: such a line takes one more from the line
// before.
bool IsLoneCharacter(std::u32string_view line);

}  // namespace kits
