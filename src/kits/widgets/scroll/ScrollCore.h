#pragma once

#include "kits/widgets/controls/ProgressBar.h"
#include "kits/widgets/core/Panel.h"

namespace kits {

class CenterOnChild;

// The workings of a scroll view, on the object of a panel. It moves the panel under drags, the wheel and scroll bars
// while the panel's window stays put, coasts after a release, and keeps the content in the window. It runs on real
// time.
class ScrollCore : public Component {
    TYPE(ScrollCore, Component);

public:
    ENUM(Movement, Horizontal, Vertical, Unrestricted, Custom);
    ENUM(DragEffect, None, Momentum, MomentumAndSpring);
    ENUM(ShowCondition, Always, OnlyIfNeeded, WhenDragging);

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    bool smoothDragStart = true;   // measures a drag from where it passed the threshold
    bool iOSDragEmulation = true;  // halves a drag beyond the ends
    float scrollWheelFactor = 0.25f;
    float momentumAmount = 35;  // percent of a drag's move
    Ref<ProgressBar> horizontalScrollBar;
    Ref<ProgressBar> verticalScrollBar;
    ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;
    Vec2 customMovement{1, 0};
    Pivot contentPivot = Pivot::TopLeft;  // where the content rests after a reset
    Ref<CenterOnChild> centerOnChild;     // while active, it decides where the content rests

    Event<> onDragStarted;
    Event<> onDragFinished;
    Event<> onMomentumMove;
    Event<> onStoppedMoving;

    // Throws when the object has none.
    Panel& GetPanel() const { return *GetComponent<Panel>(); }
    bool IsDragging() const { return m_IsPressed && m_HasDragStarted; }
    bool CanMoveHorizontally() const { return AxisFactors().x != 0; }
    bool CanMoveVertically() const { return AxisFactors().y != 0; }
    // In the world, per sixtieth of a second.
    Vec3 CurrentMomentum() const { return m_Momentum; }
    void SetCurrentMomentum(Vec3 momentum);

    // The box around the content, in its own space. It is kept until a press, a reset or InvalidateBounds.
    virtual const Bounds& ContentBounds() const;
    void InvalidateBounds() { m_Bounds.reset(); }
    // Whether the content is larger than the window.
    virtual bool ShouldMoveHorizontally() const { return Overflows(0); }
    virtual bool ShouldMoveVertically() const { return Overflows(1); }
    // Whether it answers to input.
    virtual bool ShouldMove() const;

    // The pointer's events, handed on by whatever was hit.
    void Press(bool pressed);
    void Drag();
    void Scroll(float delta);

    // By a distance in its own space, or in the world.
    virtual void MoveRelative(Vec3 distance);
    void MoveAbsolute(Vec3 distance) { MoveRelative(GetTransform().InverseTransformVector(distance)); }
    // Brings the content back into the window, and answers whether there was anything to do.
    bool RestrictWithinBounds(bool instant, bool horizontal = true, bool vertical = true);
    void DisableSpring();

    // Shows the content from its left and top (0) to its right and bottom (1). With `updateScrollbars` it moves only
    // the window, and the bars with it.
    virtual void SetDragAmount(float x, float y, bool updateScrollbars);
    // Puts the content at its pivot. Does nothing while inactive.
    void ResetPosition();
    // Puts the content where the bars say, after it has changed.
    void UpdatePosition();
    virtual void UpdateScrollbars(bool recalculateBounds = true);
    // `contentMin` and `contentMax` are how far the content reaches beyond each end of the view.
    void UpdateScrollbars(ProgressBar& slider, float contentMin, float contentMax, float contentSize, float viewSize,
                          bool inverted);
    void OnScrollBar();

protected:
    ScrollCore() = default;

    // How far the content may rest past each end.
    virtual float OverAllowance() const { return 0; }
    // Brings the content to rest after a release.
    virtual void Settle();
    bool IsCentering() const;

    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnLateFrame() override;

private:
    Vec2 AxisFactors() const;
    bool Overflows(int axis) const;
    bool IsHeldInWindow() const { return restrictWithinPanel && GetPanel().HasWindow(); }
    void RestrictAlongMovement(bool instant)
    {
        RestrictWithinBounds(instant, CanMoveHorizontally(), CanMoveVertically());
    }

    void Grab();
    void LetGo();
    void StartDrag(Vec2 offset);
    void DragBy(Vec3 offset);
    void Coast(float seconds);
    void ComeToRest();

    void UpdateScrollbar(const Ref<ProgressBar>& bar, int axis);
    void AttachScrollbar(const Ref<ProgressBar>& bar, bool isNeeded);
    void FadeScrollbars(float seconds);
    Vec2 BarValues(Vec2 whereMissing) const;
    Vec2 PivotAmounts() const;

    mutable std::optional<Bounds> m_Bounds;
    Plane m_DragPlane;
    Vec3 m_LastPoint = kZero;
    Vec3 m_Momentum = kZero;
    Vec2 m_DragStartOffset{0};
    float m_PendingScroll = 0;
    bool m_IsPressed = false;
    bool m_HasDragStarted = false;
    bool m_IsTouchDragging = false;
    bool m_IsMoving = false;
    bool m_IgnoresBars = false;
};

}  // namespace kits
