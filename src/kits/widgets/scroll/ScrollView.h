#pragma once

#include "kits/widgets/scroll/ScrollCore.h"

namespace kits {

// A scrolling list. It is dragged by those of its items that have a DragScrollView and, when its own object has a
// touch box, by the gaps between them.
class ScrollView : public ScrollCore, public PointerListener {
    TYPE(ScrollView, ScrollCore);

private:
    void Settle() override;
    void OnFirstFrame() override;

    void OnPress(bool isDown) override { Press(isDown); }
    void OnDrag(Vec2) override { Drag(); }
    void OnScroll(float delta) override { Scroll(delta); }

    bool m_ResetsOnFirstFrame = false;
};

// Hands its object's presses, drags and wheel turns to a scroll view: the one it is given, or the nearest above it.
class DragScrollView : public Touchable<> {
    TYPE(DragScrollView, Component);

public:
    void SetScrollView(const Ref<ScrollCore>& view) { m_ScrollView = view; }
    // The view that it was given; empty when it looks for the nearest.
    const Ref<ScrollCore>& GivenView() const { return m_ScrollView; }

private:
    void OnPress(bool isDown) override;
    void OnDrag(Vec2) override;
    void OnScroll(float delta) override;
    void OnDeactivated() override { OnPress(false); }
    Ref<ScrollCore> FindView() const;

    Ref<ScrollCore> m_ScrollView;
    Ref<ScrollCore> m_Held;
};

}  // namespace kits
