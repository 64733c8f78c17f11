#pragma once

#include "pack/source/Node.h"

namespace pack {

// The hero's handling is chosen by the name of his guise: of two entries of m_ControlSettings with one name, the game
// reads only the first, so each guise has one entry at most. Throws at the first slip.
void CheckGuises(const Node& body);

}  // namespace pack
