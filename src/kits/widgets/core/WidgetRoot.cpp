#include "kits/widgets/core/WidgetRoot.h"

#include "engine/device/Screen.h"

namespace kits {

DESCRIBE(WidgetRoot)
{
    ORDER(-1000);
}

Vec2 WidgetRoot::Size()
{
    const float aspect = Screen::Aspect();
    if (aspect * kHeight >= kLeastWidth)
        return {Round(kHeight * aspect), kHeight};
    return {kLeastWidth, Round(kLeastWidth / aspect)};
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
    const Vec3 scale(2.0f / Size().y);
    if (GetTransform().LocalScale() != scale)
        GetTransform().SetLocalScale(scale);
}

}  // namespace kits
