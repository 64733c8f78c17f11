#pragma once

#include "pack/source/Document.h"

namespace pack {

// The global configuration that ships in PreCache/ (GenericConfiguration.yaml), held to the game's
// description of it (services/config/GenericConfiguration.h): its keys, their types and ranges. Beyond what a field
// tells: a prize's quantityMax is not below its quantityMin, a hunt's prizes name rewards of the hunt, hunts and
// rewards have names of their own, and the hunts follow each other by date. The daily rewards and promoted items
// become references to the store's items. Throws at the first slip; does nothing with other documents.
void CheckConfiguration(Job& job, const std::string& name, Node& body);

}  // namespace pack
