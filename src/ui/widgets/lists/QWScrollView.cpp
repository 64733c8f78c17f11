/*
 * Keeps a list of the active scroll views, converts their older settings on creation, and passes
 * pointer input from an object to its view. In QWDragScrollView, mScroll remembers the view last
 * settled on, so that a `scrollView` assigned from elsewhere shows up as a difference. mAutoFind
 * tells whether the view is looked up among the parents again.
 */
#include "ui/widgets/lists/QWScrollView.h"

#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/Widget.h"

namespace grumm {
namespace {

Static<std::vector<Ref<QWScrollView>>> s_List;

ScrollCore::Movement MovementOf(Vec2 factors)
{
    if (factors == Vec2(1, 0))
        return ScrollCore::Movement::Horizontal;
    if (factors == Vec2(0, 1))
        return ScrollCore::Movement::Vertical;
    // Uneven factors such as (0.5, 1) have no named movement and are kept in customMovement by the
    // caller.
    return factors == Vec2(1, 1) ? ScrollCore::Movement::Unrestricted : ScrollCore::Movement::Custom;
}

}  // namespace

DESCRIBE(QWScrollView)
{
    FIELD(m_BoundsOverAllowance);
    FIELD(scale);
    FIELD(relativePositionOnReset);
}

std::span<const Ref<QWScrollView>> QWScrollView::List()
{
    return *s_List;
}

void QWScrollView::OnCreated()
{
    Super::OnCreated();
    ConvertOlderSettings();
}

void QWScrollView::OnActivated()
{
    s_List->emplace_back(this);
    Super::OnActivated();
}

void QWScrollView::OnDeactivated()
{
    std::erase(*s_List, this);
    Super::OnDeactivated();
}

void QWScrollView::ConvertOlderSettings()
{
    if (movement != Movement::Custom && SqrMagnitude(scale) > 0.001f) {
        // The old value is zeroed as it is read, so converting again changes nothing.
        const Vec2 factors(std::exchange(scale, kZero));
        movement = MovementOf(factors);
        if (movement == Movement::Custom)
            customMovement = factors;
    }
    if (contentPivot == Pivot::TopLeft && relativePositionOnReset != Vec2(0)) {
        const Vec2 place = std::exchange(relativePositionOnReset, Vec2(0));
        // The vertical part is turned over: (0.5, 1) becomes {0.5, 0}.
        contentPivot = PivotAt({place.x, 1 - place.y});
    }
}

DESCRIBE(QWDragScrollView)
{
    FIELD(scrollView);
    FIELD(draggablePanel);
}

void QWDragScrollView::OnActivated()
{
    if (!scrollView)
        scrollView = std::exchange(draggablePanel, nullptr);
    // Before the first frame the search is left to OnFirstFrame.
    if (mStarted && (mAutoFind || !mScroll))
        FindScrollView();
}

void QWDragScrollView::OnFirstFrame()
{
    mStarted = true;
    FindScrollView();
}

void QWDragScrollView::OnPress(bool isDown)
{
    // A view assigned since the last search is kept: automatic finding ends here, so the release
    // below does not replace it.
    if (mAutoFind && mScroll != scrollView) {
        mScroll = scrollView;
        mAutoFind = false;
    }
    if (!scrollView || !IsActiveAndEnabled())
        return;
    scrollView->Press(isDown);
    // The search comes after the release, so the view that took the press also hears of its end.
    if (!isDown && mAutoFind)
        FindScrollView();
}

void QWDragScrollView::OnDrag(Vec2)
{
    if (scrollView)
        scrollView->Drag();
}

void QWDragScrollView::OnScroll(float delta)
{
    if (scrollView)
        scrollView->Scroll(delta);
}

void QWDragScrollView::FindScrollView()
{
    const Ref<QWScrollView> nearest = GetComponentInParents<QWScrollView>();
    // Once on, this stays on here. A given view that is also the nearest one counts as found
    // automatically.
    mAutoFind |= !scrollView || scrollView == nearest;
    if (mAutoFind)
        scrollView = nearest;
    mScroll = scrollView;
}

Vec4 ScrollViewExtensions::GetOffsetsRelativeToVisibleRegion(const ScrollCore& scrollView, const Widget& widget)
{
    const Rect window = scrollView.GetPanel().BaseClipRegion();
    const Bounds box = WidgetBounds(*scrollView.GetTransform().Parent(), widget.GetTransform());
    const Vec2 low = Vec2(box.Min()) - window.Min(), high = Vec2(box.Max()) - window.Max();
    // In a window from 0 to 100, a widget from 10 to 80 across gives 10 for the left and -20 for
    // the right.
    return {low.x, high.y, high.x, low.y};
}

}  // namespace grumm
