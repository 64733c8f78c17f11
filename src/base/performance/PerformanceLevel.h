#pragma once

#include "Prelude.h"

namespace grumm {

// How much a device can be asked to do.
ENUM(PerformanceLevel, UNKNOWN, LOW, MEDIUM, HIGH);

}  // namespace grumm
