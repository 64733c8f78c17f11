#pragma once

#include "Prelude.h"
#include "kits/widgets/input/PointerListener.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

class UISwipeMenuPanel;

// For the items of a vertical list on a page of a swipe menu. The first stretch of a drag decides whether the touch
// swipes the menu or scrolls the list.
class UISwipeMenuDragScrollView : public Touchable<> {
    TYPE(UISwipeMenuDragScrollView, Component);

public:
    ENUM(DragDirection, None, Horizontal, Vertical);
    // Where to look for what is not authored. "Siblings" are this object and those below it.
    ENUM(AutoDetect, None, SiblingsOnly, ParentOnly, SiblingsThenParent, ParentThenSiblings);

    DragDirection Direction() const { return m_DragDirection; }

private:
    void OnFirstFrame() override;
    void OnDeactivated() override;
    void OnPress(bool isDown) override;
    void OnDrag(Vec2 delta) override;
    void OnScroll(float delta) override;
    template <class T>
    Ref<T> Detect(AutoDetect mode, bool isOptional) const;
    void ChooseDirection();
    void PressSide(DragDirection side, bool pressed);

    float m_DragStartThreshold = 20;  // pixels
    Ref<UISwipeMenuPanel> m_SwipePanel;
    AutoDetect m_SwipeAutoDetect = AutoDetect::ParentOnly;
    bool m_SwipeMenuDetectIsOptional = false;
    Ref<ScrollView> m_ScrollView;
    AutoDetect m_ScrollAutoDetect = AutoDetect::None;
    bool m_ScrollViewDetectIsOptional = false;

    DragDirection m_DragDirection = DragDirection::None;
    Vec2 m_AccumulativeDelta{0};
    Vec3 m_InitialTouchPosition = kZero;
    bool m_DragState = false;
};

}  // namespace grumm
