#pragma once

#include "kits/widgets/core/Space.h"

namespace kits {

// The top of an interface. It scales its object so that the screen's height in units is the 2 world units that an
// orthographic camera of size 1 sees. The screen is 800 units high and as wide as the window, but never narrower than a
// root's `m_LeastWidth`: a narrower window is that wide and higher than 800, so that a layout made for that width
// keeps its places and only grows smaller on a narrower phone.
class WidgetRoot : public Component {
    TYPE(WidgetRoot, Component);

public:
    static constexpr int kHeight = 800;
    static constexpr float kWorldUnitsPerUnit = 2.0f / kHeight;  // in a window of 9:16 or wider

    // The screen, in units.
    static Vec2 Size();
    static float PixelsPerUnit();
    // The screen as it lies in the space of `transform`. Outside any root it lies around the top object's origin.
    static Rect ScreenIn(const Transform& transform);

private:
    void OnCreated() override { FitScale(); }
    void OnFrame() override { FitScale(); }
    void OnLateFrame() override { FitScale(); }
    void FitScale();

    int m_LeastWidth = 0;  // units; 0 follows the window
};

}  // namespace kits
