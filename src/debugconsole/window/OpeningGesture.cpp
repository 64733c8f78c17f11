#include "debugconsole/window/OpeningGesture.h"

#include "Prelude.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"

namespace grumm {

namespace {

constexpr std::size_t kFingerCount = 3;
constexpr float kEdgeShare = 0.1f;  // of the screen's shorter side

using Edges = std::array<bool, 4>;  // left, right, bottom, top

// A finger in a corner takes the first of its two edges that is free.
bool TakeEdge(Vec2 finger, float depth, Edges& taken)
{
    const Vec2 screen(Screen::Width(), Screen::Height());
    const Edges touched{finger.x < depth, screen.x - depth < finger.x, finger.y < depth, screen.y - depth < finger.y};
    for (std::size_t edge = 0; edge < touched.size(); ++edge) {
        if (touched[edge] && !std::exchange(taken[edge], true))
            return true;
    }
    return false;
}

}  // namespace

float TouchThreshold()
{
    return static_cast<float>(std::min(Screen::Width(), Screen::Height())) * kEdgeShare;
}

bool IsOpeningGestureMade(float touchThreshold)
{
    if (!DeviceInfo::Current().IsMobile())
        return Input::IsHeld(Key::RightAlt) && Input::WasPressed(Key::Digit0);
    Edges taken{};
    return Input::Touches().size() == kFingerCount && std::ranges::all_of(Input::Touches(), [&](const Touch& touch) {
               return TakeEdge(touch.position, touchThreshold, taken);
           });
}

}  // namespace grumm
