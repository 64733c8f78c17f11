#pragma once

#include "pack/source/Job.h"

namespace pack {

// A .wav, .png, .glb or .json that comes from elsewhere, or a .txt (UTF-8 text, and JSON where it begins as JSON), is
// read as the game will read it before it is taken in, so that a file that is cut short or is something else is
// refused here, by its name and the line where that can be told. Other files pass.
void CheckImported(const Job& job, const std::string& bytes);

}  // namespace pack
