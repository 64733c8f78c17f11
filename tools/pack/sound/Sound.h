#pragma once

#include "pack/sound/Recording.h"

namespace pack {

// Plays a recipe. docs/sounds.md describes the language. The name seeds its noise.
Recording RenderSound(const Node& sound, std::string_view name);

}  // namespace pack
