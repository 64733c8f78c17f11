#pragma once

#include "pack/model/Model.h"

namespace pack {

// A model as binary glTF 2.0, under one root node. That format is right-handed, so everything is mirrored in x.
std::string EncodeGlb(const Model& model);

}  // namespace pack
