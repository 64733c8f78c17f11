#pragma once

#include "pack/source/Node.h"

namespace pack {

// Reads YAML as it stands, with anchors and "<<" resolved. The file's name is for messages only.
Node ParseYaml(const std::string& text, const std::string& file);

}  // namespace pack
