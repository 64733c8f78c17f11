#pragma once

#include "Prelude.h"

namespace grumm {

// The playable characters. A store item is tagged with its character's name.
ENUM(eAvatar, None = -1, Grumm, Grummlina);

}  // namespace grumm
