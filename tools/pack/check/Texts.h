#pragma once

#include "pack/source/Document.h"

#include <set>

namespace pack {

// The rules of the texts that a player reads. Every source is UTF-8. English's table is `en`, and each other
// language's is the file at the top of the content named by its code (`de`, `pt_br`); the game shows a language from
// its own table alone, so each has every id of English's, no other, and the same placeholders in each text: {0},
// {1:N0}... that the caller fills in, a bare # and the colour marks [ff8800] and [-].

// The placeholders of one text, each as often as it stands there. A translation has English's.
std::multiset<std::string> Placeholders(const std::string& text);

// Throws, at the line of the first byte that is not UTF-8, when the text is not.
void RequireUtf8(std::string_view text, const std::string& file);

// Whether the document is a language's table, by its name.
bool IsLanguageTable(const std::string& name);

// Holds a table of another language than English to English's, which becomes an input of the job. Throws at the first
// text that breaks the rules, and names every id that English has and the table lacks.
void CheckTranslation(Job& job, const Document& table);

}  // namespace pack
