/*
 * Turns the screen's size into a ratio and a blend factor between two reference shapes.
 */
#include "base/AspectControl.h"

#include "engine/device/Screen.h"

namespace grumm {

DESCRIBE(AspectControl) {}

void AspectControl::OnCreated()
{
    Super::OnCreated();
    const auto [shorter, longer] = std::minmax({Screen::Width(), Screen::Height()});
    m_ScreenAspect = static_cast<float>(longer) / static_cast<float>(shorter);
    // A 3:2 screen gives (1.5 - 1.333) / 0.444 = 0.375.
    m_AspectDelta = Clamp01((m_ScreenAspect - m_4_3) * (1 / (m_16_9 - m_4_3)));
}

}  // namespace grumm
