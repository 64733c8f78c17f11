#pragma once

#include "engine/core/Enum.h"

namespace grumm {

// The arcs along which coins can be laid: that of a swipe up, and that of the coin-jump pick-up.
ENUM(eJumpType, Standard, BoostJump);

}  // namespace grumm
