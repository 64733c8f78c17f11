/*
 * Gives one touch either to the swipe menu or to the list on its page, never to both at once. A
 * press clears the summed way and the direction. Drags then add up until they pass the threshold,
 * when ChooseDirection settles on a side and presses it, and later drags go to that side alone
 * until the next press or release. The wheel goes to the list whatever the direction.
 */
#include "ui/widgets/lists/UISwipeMenuDragScrollView.h"

#include "kits/widgets/input/Pointer.h"
#include "kits/widgets/scroll/ScrollView.h"
#include "ui/widgets/lists/UISwipeMenu.h"

namespace grumm {

DESCRIBE(UISwipeMenuDragScrollView)
{
    FIELD(m_DragStartThreshold);
    FIELD(m_SwipePanel);
    FIELD(m_SwipeAutoDetect);
    FIELD(m_SwipeMenuDetectIsOptional);
    FIELD(m_ScrollView);
    FIELD(m_ScrollAutoDetect);
    FIELD(m_ScrollViewDetectIsOptional);
}

void UISwipeMenuDragScrollView::OnFirstFrame()
{
    if (!m_SwipePanel)
        m_SwipePanel = Detect<UISwipeMenuPanel>(m_SwipeAutoDetect, m_SwipeMenuDetectIsOptional);
    if (!m_ScrollView)
        m_ScrollView = Detect<ScrollView>(m_ScrollAutoDetect, m_ScrollViewDetectIsOptional);
    // One that lies outside the page is the menu's own.
    if (m_SwipePanel && m_ScrollView && !m_ScrollView->GetTransform().IsChildOf(m_SwipePanel->GetTransform()))
        m_ScrollView = nullptr;
}

void UISwipeMenuDragScrollView::OnDeactivated()
{
    // The flag is set only from the choice of a side until the release, so a touch that chose
    // nothing has nothing to undo here.
    if (!std::exchange(m_DragState, false))
        return;
    PressSide(DragDirection::Horizontal, false);
    PressSide(DragDirection::Vertical, false);
}

void UISwipeMenuDragScrollView::OnPress(bool isDown)
{
    if (!isDown) {
        m_DragState = false;
        // This needs the direction before it is cleared below. After a tap it is still None, and
        // neither side hears of the release.
        PressSide(m_DragDirection, false);
    }
    m_AccumulativeDelta = Vec2(0);
    m_DragDirection = DragDirection::None;
    m_InitialTouchPosition = Pointer::Current().lastHitPoint;
}

void UISwipeMenuDragScrollView::OnDrag(Vec2 delta)
{
    if (m_DragDirection == DragDirection::None) {
        m_AccumulativeDelta += delta;
        // This measures the distance from the start, not the path, so going back and forth cancels
        // out. At a threshold of 20, a sum of (12, 16) is exactly 20 long and does not choose yet.
        // The drag that does choose is not passed on itself.
        if (Magnitude(m_AccumulativeDelta) > std::abs(m_DragStartThreshold))
            ChooseDirection();
    } else if (m_DragDirection == DragDirection::Horizontal && m_SwipePanel) {
        m_SwipePanel->Drag();
    } else if (m_DragDirection == DragDirection::Vertical && m_ScrollView) {
        m_ScrollView->Drag();
    }
}

void UISwipeMenuDragScrollView::OnScroll(float delta)
{
    if (m_ScrollView)
        m_ScrollView->Scroll(delta);
}

template <class T>
Ref<T> UISwipeMenuDragScrollView::Detect(AutoDetect mode, bool isOptional) const
{
    if (mode == AutoDetect::None)
        return {};
    const Ref<T> below = mode != AutoDetect::ParentOnly ? GetComponentInChildren<T>() : nullptr;
    const Ref<T> above = mode != AutoDetect::SiblingsOnly ? GetComponentInParents<T>() : nullptr;
    if (!below && !above && !isOptional)
        Log::Error(Format("Unable to autodetect component of type {0} with autodetect mode set to {1}",
                          T::StaticType().Name(), mode),
                   this);
    // The modes with a single place to look leave the other result null, so the order matters only
    // when both are found: ParentThenSiblings takes the one above, SiblingsThenParent the one
    // below.
    return above && (!below || mode == AutoDetect::ParentThenSiblings) ? above : below;
}

void UISwipeMenuDragScrollView::ChooseDirection()
{
    // A tie goes to the list: (15, 15) is vertical, (16, 15) horizontal.
    const bool swipes = std::abs(m_AccumulativeDelta.x) > std::abs(m_AccumulativeDelta.y);
    m_DragDirection = swipes ? DragDirection::Horizontal : DragDirection::Vertical;
    m_DragState = true;

    Pointer& pointer = Pointer::Current();
    // Mirrors the hit point through the place where the touch began: a start at x 100 and a
    // present 130 give 70.
    pointer.lastHitPoint = 2.0f * m_InitialTouchPosition - pointer.lastHitPoint;
    // The chosen side is pressed while the pointer still holds its total, so this must come before
    // the total is zeroed.
    PressSide(m_DragDirection, true);
    // The other side must not take the way so far for a drag of its own.
    const Vec2 totalDelta = std::exchange(pointer.totalDelta, Vec2(0));
    PressSide(swipes ? DragDirection::Vertical : DragDirection::Horizontal, false);
    pointer.totalDelta = totalDelta;
}

void UISwipeMenuDragScrollView::PressSide(DragDirection side, bool pressed)
{
    if (side == DragDirection::Horizontal && m_SwipePanel)
        m_SwipePanel->Press(pressed);
    else if (side == DragDirection::Vertical && m_ScrollView)
        m_ScrollView->Press(pressed);
}

}  // namespace grumm
