#pragma once

#include "pack/bundle/Layout.h"

namespace pack {

// A zip archive of the files, with no trace of when it was made.
std::string EncodeZip(const FileSet& files);

// 32 hexadecimal digits that change when a name or a byte does.
std::string HashOf(const FileSet& files);

}  // namespace pack
