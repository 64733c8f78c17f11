/*
 * Centres the clicked item in one of two ways. An enabled CenterOnChild above it does the work; if
 * there is none at all, the view is sprung there directly. A disabled one makes the click do
 * nothing.
 */
#include "ui/widgets/lists/UIQWCenterOnClick.h"

#include "kits/widgets/core/Panel.h"
#include "kits/widgets/scroll/CenterOnChild.h"
#include "kits/widgets/scroll/ScrollCore.h"
#include "kits/widgets/scroll/SpringMover.h"

namespace grumm {
namespace {

constexpr float kSpringStrength = 6;

void SpringTo(const Transform& item, ScrollCore& view)
{
    const Vec3 place = view.GetTransform().InverseTransformPoint(item.Position());
    const Vec3 present = view.GetTransform().LocalPosition();
    // The view moves against the item: one at x = 200 in the view needs the view at -200. A locked
    // axis keeps its present value.
    const Vec3 target(view.CanMoveHorizontally() ? -place.x : present.x,
                      view.CanMoveVertically() ? -place.y : present.y, -place.z);
    view.onDragStarted.Raise();
    SpringMover::Begin(view.GetObject(), target, kSpringStrength);
}

}  // namespace

DESCRIBE(UIQWCenterOnClick) {}

void UIQWCenterOnClick::OnClick()
{
    const Ref<CenterOnChild> centering = GetComponentInParents<CenterOnChild>();
    const Ref<Panel> panel = GetComponentInParents<Panel>();
    const Ref<ScrollCore> view = panel ? panel->GetComponent<ScrollCore>() : nullptr;
    if (centering && centering->IsEnabled()) {
        centering->CenterOn(GetTransform());
        if (view)
            view->onDragStarted.Raise();
    } else if (!centering && view && panel->HasWindow()) {
        SpringTo(GetTransform(), *view);
    }
}

}  // namespace grumm
