#include "kits/widgets/core/WidgetRoot.h"

#include "engine/device/Screen.h"

namespace kits {

DESCRIBE(WidgetRoot)
{
    ORDER(-1000);
}

Vec2 WidgetRoot::Size()
{
    return {Round(kHeight * Screen::Aspect()), kHeight};
}

float WidgetRoot::PixelsPerUnit()
{
    return static_cast<float>(Screen::Height()) / kHeight;
}

Rect WidgetRoot::ScreenIn(const Transform& transform)
{
    const Ref<WidgetRoot> root = transform.GetComponentInParents<WidgetRoot>();
    const Transform& top = root ? root->GetTransform() : transform.GetTransform().Root();
    return MapRect(Rect(Size() * -0.5f, Size()), RelativeMatrix(&top, &transform));
}

void WidgetRoot::OnCreated()
{
    GetTransform().SetLocalScale(Vec3(kWorldUnitsPerUnit));
}

}  // namespace kits
