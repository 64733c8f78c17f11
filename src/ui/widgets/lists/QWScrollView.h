#pragma once

#include "Prelude.h"
#include "kits/widgets/input/PointerListener.h"
#include "kits/widgets/scroll/ScrollCore.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// A scroll view whose content may rest a little past its ends.
class QWScrollView : public ScrollCore {
    TYPE(QWScrollView, ScrollCore);

public:
    // The active and enabled ones.
    static std::span<const Ref<QWScrollView>> List();

    float m_BoundsOverAllowance = 0;

private:
    float OverAllowance() const override { return m_BoundsOverAllowance; }
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void ConvertOlderSettings();

    // Older forms of `movement` and `contentPivot`.
    Vec3 scale = kZero;
    Vec2 relativePositionOnReset{0};
};

// Hands its object's presses, drags and wheel turns to a QWScrollView: the one it is given, or the nearest above it.
class QWDragScrollView : public Touchable<> {
    TYPE(QWDragScrollView, Component);

public:
    Ref<QWScrollView> scrollView;

private:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnPress(bool isDown) override;
    void OnDrag(Vec2) override;
    void OnScroll(float delta) override;
    void FindScrollView();

    Ref<QWScrollView> draggablePanel;  // an older name of `scrollView`
    Ref<QWScrollView> mScroll;
    bool mAutoFind = false;
    bool mStarted = false;
};

namespace ScrollViewExtensions {

// How far the widget's left, top, right and bottom lie from the same sides of the view's window.
Vec4 GetOffsetsRelativeToVisibleRegion(const ScrollCore& scrollView, const Widget& widget);

}  // namespace ScrollViewExtensions

}  // namespace grumm
