#pragma once

#include "pack/source/Document.h"

namespace pack {

// The checks of a data document beyond its class's description: a language's table against English's
// (check/Texts.h), the mission pools (check/Missions.h), the shipped configuration (check/Configuration.h), a catalogue
// in the back end's form and a recipe's ingredients (check/Catalogue.h), the crafting records (check/Crafting.h), and
// the lengths of lists that the game relies on (check/Lengths.h). The last four need the class descriptions, and are
// passed over without them.
void CheckRecords(Job& job, const Document& document);

}  // namespace pack
