/*
 * Gives the screen's size in interface units and scales the root to match it. FitScale() stores
 * the root's least width in a static, which Size() reads for the other methods.
 */
#include "kits/widgets/core/WidgetRoot.h"

#include "engine/device/Screen.h"

namespace kits {

namespace {

Static<int> s_LeastWidth{0};  // of the last root that took its turn

}  // namespace

DESCRIBE(WidgetRoot)
{
    ORDER(-1000);
    FIELD(m_LeastWidth);
}

Vec2 WidgetRoot::Size()
{
    const float aspect = Screen::Aspect();
    const int least = *s_LeastWidth;
    if (aspect * kHeight >= least)
        return {Round(kHeight * aspect), kHeight};
    // With a least width of 450 and an aspect of 0.45, 800 units of height would be only 360 wide,
    // so the screen becomes 450 by 1000.
    return {least, Round(least / aspect)};
}

float WidgetRoot::PixelsPerUnit()
{
    return static_cast<float>(Screen::Height()) / Size().y;
}

Rect WidgetRoot::ScreenIn(const Transform& transform)
{
    const Ref<WidgetRoot> root = transform.GetComponentInParents<WidgetRoot>();
    const Transform& top = root ? root->GetTransform() : transform.GetTransform().Root();
    return MapRect(Rect(Size() * -0.5f, Size()), RelativeMatrix(&top, &transform));
}

void WidgetRoot::FitScale()
{
    *s_LeastWidth = m_LeastWidth;
    // Size() depends on the width stored just above, so that comes first.
    const Vec3 scale(2.0f / Size().y);
    if (GetTransform().LocalScale() != scale)
        GetTransform().SetLocalScale(scale);
}

}  // namespace kits
