#pragma once

#include "Prelude.h"

namespace kits {

// A character that takes no room at the end of a line.
bool IsBlank(char32_t character);

// Thai, Chinese and Japanese, whose words stand without blanks between them.
bool IsWrittenWithoutBlanks(char32_t character);

// Whether a line may end between two characters: after blanks and hyphens, and within scripts that have no blanks
// wherever that leaves no mark, vowel or bracket stranded, nor a number without the counter after it.
bool MayBreakBetween(char32_t before, char32_t after);

// Whether a break that is allowed between two characters, after a third, falls within a phrase of Japanese: a line ends
// there only when it has no other place to end. A phrase ends after punctuation, before an opening mark, where a run of
// hiragana (a particle, an ending) is followed by kanji or katakana, after を, and after a particle that follows kanji
// or katakana; a compound of kanji, a word of kana and a word with its ending are one phrase.
bool SplitsPhrase(char32_t twoBefore, char32_t before, char32_t after);

// Whether these characters, as a line of their own at the end of a paragraph, are a lone character of a script without
// blanks, with nothing after it but the marks that may not begin a line: such a line takes one more from the line
// before.
bool IsLoneCharacter(std::u32string_view line);

}  // namespace kits
