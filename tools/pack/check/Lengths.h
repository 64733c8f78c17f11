#pragma once

#include "pack/source/Document.h"

namespace pack {

// The lists whose lengths the game relies on, beyond what a class's description says: a scene list names at least the
// scene that the game starts with, and each row of a layer matrix (TrackLayerMatrixData) says of every set of pieces
// whether the layer goes on it. Throws at the first that falls short.
void CheckLengths(const Document& document);

}  // namespace pack
