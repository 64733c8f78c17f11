#pragma once

#include "pack/source/Job.h"

namespace pack {

// A .wav, .png or .glb that comes from elsewhere is read as the game will read it before it is taken in, so that a file
// that is cut short or is something else is refused here, by its name. Other files pass.
void CheckImported(const Job& job, const std::string& bytes);

}  // namespace pack
