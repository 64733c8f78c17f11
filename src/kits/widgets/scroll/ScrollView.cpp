/*
 * Lets a scroll view settle on a centered child and choose its position on the first frame, and
 * passes pointer input from items to their view. An item looks its view up at each press and wheel
 * turn, but drags go to the view held since the press. Between press and release m_Held is thus
 * the only link.
 */
#include "kits/widgets/scroll/ScrollView.h"

#include "kits/widgets/scroll/CenterOnChild.h"

namespace kits {

DESCRIBE(ScrollView)
{
    FIELD(m_ResetsOnFirstFrame);
}

void ScrollView::Settle()
{
    if (IsCentering())
        centerOnChild->Recenter();
    else
        ScrollCore::Settle();
}

void ScrollView::OnFirstFrame()
{
    if (m_ResetsOnFirstFrame)
        ResetPosition();
    else
        UpdateScrollbars();
}

DESCRIBE(DragScrollView)
{
    FIELD(m_ScrollView);
}

// The view that got the press gets the release, also when this item is hidden or moved meanwhile.
void DragScrollView::OnPress(bool isDown)
{
    // A release empties m_Held, so a second one, as when the item is deactivated after it, reaches
    // no view.
    const Ref<ScrollCore> view = isDown ? FindView() : m_Held;
    m_Held = isDown ? view : nullptr;
    if (view)
        view->Press(isDown);
}

void DragScrollView::OnDrag(Vec2)
{
    if (m_Held)
        m_Held->Drag();
}

void DragScrollView::OnScroll(float delta)
{
    if (const Ref<ScrollCore> view = FindView())
        view->Scroll(delta);
}

Ref<ScrollCore> DragScrollView::FindView() const
{
    if (!IsEnabled())
        return {};
    return m_ScrollView ? m_ScrollView : GetComponentInParents<ScrollCore>();
}

}  // namespace kits
