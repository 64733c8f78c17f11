#pragma once

#include "Prelude.h"

namespace kits {

// Stretches and tints how its object and all below it are drawn, about the middle of its widget. Transforms, colours
// and touch boxes stay as they are, so it never fights a tween or a layout.
class Accent : public Component {
    TYPE(Accent, Component);

public:
    Vec2 Stretch() const { return m_Stretch; }
    Color Tint() const { return m_Tint; }

protected:
    Vec2 m_Stretch{1};
    Color m_Tint = Color::White();
};

}  // namespace kits
