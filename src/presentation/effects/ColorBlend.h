#pragma once

#include "Prelude.h"

namespace grumm {

// Blends hue, saturation and brightness, the hue the shorter way round. Black and grey, which have no hue, take the
// other colour's.
Color LerpHSB(Color from, Color to, float t);

}  // namespace grumm
