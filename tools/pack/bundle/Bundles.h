#pragma once

#include "pack/bundle/Layout.h"
#include "pack/source/Job.h"

namespace pack {

// Makes what needs whole folders: the themes' indexes, the light halves of bundled themes, the archives, their manifest
// and the game's tables of them. `packed` says where on the disk each packed file lies.
void AssembleBundles(Job& job, const Layout& layout, const std::map<std::string, Path>& packed);

}  // namespace pack
