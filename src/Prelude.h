#pragma once

// The engine's basics, usable above the engine without a prefix: most headers there include it first, directly or
// through another; a small one includes only the engine headers it needs.

#include "engine/Engine.h"

namespace kits {
using namespace engine;
}

namespace grumm {
using namespace engine;
using namespace kits;
}  // namespace grumm
