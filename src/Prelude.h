#pragma once

// The first include of every header above the engine: the engine's basics, usable there without a prefix.

#include "engine/Engine.h"

namespace kits {
using namespace engine;
}

namespace grumm {
using namespace engine;
using namespace kits;
}  // namespace grumm
