#pragma once

#include "pack/check/References.h"
#include "pack/source/Document.h"

namespace pack {

class Classes;

// The checks of the crafting records: craftables, recipes, recipe books and the recipes that a crafting tutorial names
// by identifier. What can be told from one document is refused at once:
// - a recipe takes one stack for each bench slot, each of one mineral, and makes at least one reward;
// - a book lists a recipe once;
// - a crafting pack of a catalogue in the back end's form draws by a rarity that minerals can have.
// The rest become mentions of the job, to be looked at once everything is packed (FindCraftingSlips).
void ReferCrafting(Job& job, const Document& document, const Classes& classes);

// Across the packed records: two craftables, or two recipes, with one identifier (the save keeps counts and crafts by
// it); a reward that is no power-up or token; an ingredient, or a book's entry, that is of the wrong kind altogether;
// a recipe that no book lists; two recipes of a book whose ingredients make each other, which the game refuses at
// start; a recipe or craftable identifier that none has; and a pack's rarity that no mineral has. `locate` gives the
// file of an output, as for FindMissingReferences.
std::vector<std::string> FindCraftingSlips(const Ledger& ledger, const Locator& locate, const Classes& classes);

}  // namespace pack
