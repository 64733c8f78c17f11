#pragma once

#include "pack/check/References.h"
#include "pack/source/Document.h"

namespace pack {

class Classes;

// The checks of catalogues: the records that the back end also sends, and the recipes of the bench.
//
// A catalogue in the back end's form, as PreCache/ holds (a map with "$classname" at its top), is held to the records
// that the game reads: each "$classname" names one that the game knows, and each key is one of its fields. A store
// item's prices are prices and its rewards rewards; an amount lies in its range, so that no price pays by its sign
// and no reward takes away; and an item that can be bought again and again has a price. Throws at the first slip.
void CheckCatalogue(Job& job, const Document& document, const Classes& classes);

// A recipe's ingredients become mentions of the job, to be looked at once everything is packed.
void ReferIngredients(Job& job, const Document& document, const Classes& classes);

// Each ingredient that is no mineral, such as a power-up that a recipe makes: the bench would never take it. `locate`
// gives the file of an output, as for FindMissingReferences.
std::vector<std::string> FindWrongIngredients(const Ledger& ledger, const Locator& locate, const Classes& classes);

}  // namespace pack
