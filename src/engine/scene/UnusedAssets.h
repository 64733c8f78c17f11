#pragma once

#include "engine/scene/Transform.h"

namespace engine {

// Destroys the assets, and those of `templates`, that no Ref names from outside, and then whatever only they named. It
// frees their memory too, so it is only for when no game code is running.
void DestroyUnusedAssets(const Transform::Siblings& templates);

}  // namespace engine
