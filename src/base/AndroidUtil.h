#pragma once

#include "Prelude.h"
#include "engine/device/Application.h"

namespace grumm::AndroidUtil {

// The game as the system's task. On a desktop that is its window.
struct PlayerActivity {
    // Leaves the game without ending it.
    void moveTaskToBack(bool /*nonRoot*/) const { Application::Minimise(); }
};

inline PlayerActivity Activity()
{
    return {};
}

}  // namespace grumm::AndroidUtil
