#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

#include "Prelude.h"

namespace kits {

// Draws the panels that `camera` sees, as they are now. Every camera does so by itself while a panel is active.
void DrawPanels(const Camera& camera, Painter& painter);

}  // namespace kits
