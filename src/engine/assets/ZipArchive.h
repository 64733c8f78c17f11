#pragma once

#include "engine/assets/AssetStore.h"

namespace engine {

// The files of a zip archive. All are unpacked and checked here, so that none can fail later. Null for a damaged one.
std::unique_ptr<AssetSource> OpenZipArchive(std::string_view bytes);

}  // namespace engine
