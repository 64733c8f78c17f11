#pragma once

#include "kits/widgets/core/Space.h"

namespace kits {

// The top of an interface. It scales its object so that 800 units are the 2 world units that an orthographic camera of
// size 1 sees. The width follows the window.
class WidgetRoot : public Component {
    TYPE(WidgetRoot, Component);

public:
    static constexpr int kHeight = 800;
    static constexpr float kWorldUnitsPerUnit = 2.0f / kHeight;

    // The screen, in units.
    static Vec2 Size();
    static float PixelsPerUnit();
    // The screen as it lies in the space of `transform`. Outside any root it lies around the top object's origin.
    static Rect ScreenIn(const Transform& transform);

private:
    void OnCreated() override;
};

}  // namespace kits
