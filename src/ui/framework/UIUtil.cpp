/*
 * Restarts and stops tweens by group, hands out widget depths down a hierarchy, and pages a scroll
 * view. The depth routines call each other: SetDepthRecursive sets one widget and names it as the
 * parent, and the overload with a Transform numbers what lies below, passing through plain objects
 * until it meets the next widgets. Nothing is kept between calls.
 */
#include "ui/framework/UIUtil.h"

#include "base/scene/Generic.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/Widget.h"
#include "kits/widgets/scroll/ScrollCore.h"
#include "kits/widgets/tween/Tween.h"

namespace grumm::UIUtil {

void DisableAllTweens(const Ref<ScenePart>& part)
{
    for (const Ref<Tween>& tween : part->GetComponentsInChildren<Tween>())
        tween->SetEnabled(false);
}

void DisableAllTweensNotInGroupOfType(const Ref<ScenePart>& part, const Type& type, int group)
{
    for (const Ref<Tween>& tween : part->GetComponents<Tween>()) {
        if (&tween->GetType() == &type && tween->Group() != group)
            tween->SetEnabled(false);
    }
}

void PlayTweenGroup(const Ref<ScenePart>& part, int group)
{
    for (const Ref<Tween>& tween : part->GetComponentsInChildren<Tween>()) {
        if (tween->Group() != group)
            continue;
        tween->Replay();
        // The tween stands for its own object here, so it stops only tweens of its exact class
        // beside it. An alpha tween leaves a position tween running.
        DisableAllTweensNotInGroupOfType(tween, tween->GetType(), group);
    }
}

void SetDepthFromParent(const Ref<Widget>& badgeWidget, int depthOffset)
{
    // Below a widget at depth 10, an offset of 2 gives the badge 13. With no widget above, nothing
    // changes.
    if (const Widget* above = NearestAbove<Widget>(*badgeWidget))
        SetDepthRecursive(badgeWidget, above->Depth() + depthOffset + 1);
}

void SetDepthFromParent(const Ref<Widget>& lastWidgetParent, const Transform& immediateParent, int depthOffset)
{
    // Below a parent at 5 with offset 0, sibling widgets get 6, 7 and 8, while the children of the
    // first start at 7, so branches can share depths. Below a plain object the count starts again
    // from the same parent, without the offset.
    int depth = lastWidgetParent->Depth() + depthOffset + 1;
    for (const Transform& child : immediateParent.Children()) {
        if (const Ref<Widget> widget = child.GetComponent<Widget>())
            SetDepthRecursive(widget, depth++);
        else
            SetDepthFromParent(lastWidgetParent, child, 0);
    }
}

void SetDepthRecursive(const Ref<Widget>& root, int depth)
{
    root->SetDepth(depth);
    SetDepthFromParent(root, root->GetTransform(), 0);
}

// A panel without a depth of its own follows the one above it.
void SetDepthRecursiveOnPanels(const Ref<Panel>& panel, int offset)
{
    for (const Ref<Panel>& each : panel->GetComponentsInChildren<Panel>()) {
        if (each == panel || each->OwnDepth())
            each->SetDepth(each->Depth() + offset);
    }
}

void SetLayerRecursive(const Ref<ScenePart>& part, int layer)
{
    Generic::ForceLayer(part, layer);
}

bool PageUpDownScrollView(EPageDirection direction, const Ref<ScrollCore>& view)
{
    const float height = view->GetPanel().LocalRect().height;
    const Bounds content = WidgetBounds(view->GetTransform());
    const float top = content.Max().y, bottom = content.Min().y;
    if (top - bottom < height || top + bottom + view->GetTransform().LocalPosition().y > 0)
        return false;
    // In a window 400 high, PageUp moves the list by -400 and PageDown by +400.
    view->MoveRelative({0, -height * static_cast<float>(direction), 0});
    return true;
}

}  // namespace grumm::UIUtil
