#pragma once

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger on the screen. It is listed for one last frame when it lifts.
struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};  // since the frame before
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
