#pragma once

namespace engine {

// What all immediate-mode windows share.
class GuiState {
public:
    // Controls that are drawn while this is off are greyed out and take no input. Each window's pass begins with it on.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);
};

}  // namespace engine
