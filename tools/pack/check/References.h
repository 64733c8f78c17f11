#pragma once

#include "pack/Ledger.h"

#include <functional>

namespace pack {

// Looks, once every source is packed, for what the sources refer to (Job::Refer): assets by their resource paths,
// themed paths, layers, text ids of the English table (en.json, which every other language falls back to) and the
// sprites of the atlases. Also finds the layers that no matrix lists, which would never be dealt. Each error names the
// place of the reference, and the nearest name that exists. `locate` gives the file of an output, by its place from the
// data folder.
using Locator = std::function<Path(const std::string& place)>;
std::vector<std::string> FindMissingReferences(const Ledger& ledger, const Locator& locate,
                                               const std::string& partsFolder);

}  // namespace pack
