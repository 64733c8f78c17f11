/*
 * Turns presses, drags, the wheel and scroll amounts into moves of the panel's transform, matched
 * by opposite moves of its clip offset. Press has to come before Drag, since it sets up the plane
 * and the last point that drags are measured with. OnLateFrame then picks between holding,
 * coasting and resting by m_IsPressed, m_Momentum and m_PendingScroll, and does none of these
 * unless m_IsMoving is set. Limits come from the kept content bounds, which must be invalidated
 * when the content changes.
 */
#include "kits/widgets/scroll/ScrollCore.h"

#include "kits/widgets/input/Pointer.h"
#include "kits/widgets/scroll/CenterOnChild.h"
#include "kits/widgets/scroll/SpringMover.h"

namespace kits {
namespace {

constexpr float kMomentumDamping = 9;
constexpr float kWheelDamping = 20;
constexpr float kSpringStrength = 8;
constexpr float kMomentumPerScroll = 0.05f;
constexpr float kMomentumBlend = 0.67f;
constexpr float kLeastMomentum = 0.0001f;

bool IsControllerInUse()
{
    return Pointer::Current().scheme == Pointer::Scheme::Controller;
}

Vec3 OnWholeUnits(Vec3 position)
{
    return {Round(position.x), Round(position.y), position.z};
}

}  // namespace

DESCRIBE(ScrollCore)
{
    FIELD(movement);
    FIELD(dragEffect);
    FIELD(restrictWithinPanel);
    FIELD(disableDragIfFits);
    FIELD(smoothDragStart);
    FIELD(iOSDragEmulation);
    FIELD(scrollWheelFactor);
    FIELD(momentumAmount);
    FIELD(horizontalScrollBar);
    FIELD(verticalScrollBar);
    FIELD(showScrollBars);
    FIELD(customMovement);
    FIELD(contentPivot);
    FIELD(centerOnChild);
    METHOD(ResetPosition);
    METHOD(UpdatePosition);
}

void ScrollCore::SetCurrentMomentum(Vec3 momentum)
{
    m_Momentum = momentum;
    // Otherwise OnLateFrame would return before it looks at the momentum.
    m_IsMoving = true;
}

const Bounds& ScrollCore::ContentBounds() const
{
    // Scrolling does not spoil the kept box, as it is measured in the panel's own space and the
    // content moves along with the panel.
    if (!m_Bounds)
        m_Bounds = WidgetBounds(GetTransform());
    return *m_Bounds;
}

bool ScrollCore::ShouldMove() const
{
    if (!disableDragIfFits)
        return true;
    const Rect window = GetPanel().LocalRect();
    const Bounds& content = ContentBounds();
    const auto sticksOut = [&](int axis) {
        // Position counts as well as size: content from 50 to 130 sticks out of a window from 0 to
        // 100, though it is smaller.
        return content.Min()[axis] < window.Min()[axis] || content.Max()[axis] > window.Max()[axis];
    };
    return (CanMoveHorizontally() && sticksOut(0)) || (CanMoveVertically() && sticksOut(1));
}

void ScrollCore::Press(bool pressed)
{
    if (IsControllerInUse())
        return;
    if (smoothDragStart && pressed) {
        m_HasDragStarted = false;
        m_DragStartOffset = Vec2(0);
    }
    if (!IsActiveAndEnabled())
        return;
    // A release clears the flag, but a press does not set it; only Drag does.
    m_IsTouchDragging &= pressed;
    InvalidateBounds();
    m_IsMoving = ShouldMove();
    if (!m_IsMoving)
        return;
    m_IsPressed = pressed;
    pressed ? Grab() : LetGo();
}

void ScrollCore::Drag()
{
    Pointer& pointer = Pointer::Current();
    if (IsControllerInUse() || !IsActiveAndEnabled() || !m_IsMoving || !pointer.GetCamera())
        return;
    m_IsTouchDragging = true;
    if (pointer.clickRule == Pointer::ClickRule::Always)
        pointer.clickRule = Pointer::ClickRule::BasedOnDelta;
    // The offset is taken off the pointer's position below, so the content does not jump by the
    // distance that led up to the threshold.
    if (smoothDragStart && !m_HasDragStarted)
        StartDrag(pointer.ThresholdDelta());

    const Ray ray = pointer.GetCamera()->ScreenPointToRay(pointer.position - m_DragStartOffset);
    if (const std::optional<float> distance = m_DragPlane.Raycast(ray)) {
        const Vec3 point = ray.PointAt(*distance);
        // The exchange stores the new point while giving the step since the last one. The axis
        // factors apply in the panel's own space, so a rotated panel still slides along its own
        // axes.
        const Vec3 local = GetTransform().InverseTransformDirection(point - std::exchange(m_LastPoint, point));
        DragBy(GetTransform().TransformDirection(local * Vec3(AxisFactors(), 0)));
    }
}

void ScrollCore::Scroll(float delta)
{
    if (!IsActiveAndEnabled() || scrollWheelFactor == 0)
        return;
    DisableSpring();
    InvalidateBounds();
    // Scrolling may start the movement but must not stop one that is under way.
    m_IsMoving |= ShouldMove();
    // Turning the wheel the other way drops what is left of the old direction, so the reversal
    // shows at once.
    if (Sign(m_PendingScroll) != Sign(delta))
        m_PendingScroll = 0;
    m_PendingScroll += scrollWheelFactor * delta;
}

void ScrollCore::MoveRelative(Vec3 distance)
{
    GetTransform().SetLocalPosition(GetTransform().LocalPosition() + distance);
    // The clip offset lies in the moving panel's space: a move by (0, 30) needs (0, -30) here for
    // the window to stay where it is.
    GetPanel().SetClipOffset(GetPanel().ClipOffset() - Vec2(distance));
    UpdateScrollbars(false);
}

bool ScrollCore::RestrictWithinBounds(bool instant, bool horizontal, bool vertical)
{
    const Vec2 axes(horizontal, vertical);
    Bounds allowed = ContentBounds();
    // Extents are half sizes, so this adds the full allowance at each end.
    allowed.extents += Vec3(axes * OverAllowance(), 0);
    const Vec3 correction(GetPanel().ConstrainOffset(allowed) * axes, 0);
    // Corrections shorter than about 0.32 units are left alone.
    if (SqrMagnitude(correction) <= 0.1f)
        return false;

    if (!instant && dragEffect == DragEffect::MomentumAndSpring) {
        SpringMover::Begin(GetObject(), OnWholeUnits(GetTransform().LocalPosition() + correction), kSpringStrength);
        return true;
    }
    MoveRelative(correction);
    // Momentum ends only on the axes that were corrected: a correction of (0, 12, 0) gives the
    // factors (1, 0, 1), so a sideways glide goes on.
    m_Momentum *= Vec3(glm::lessThanEqual(glm::abs(correction), Vec3(0.01f)));
    m_PendingScroll = 0;
    return true;
}

void ScrollCore::DisableSpring()
{
    if (const Ref<SpringMover> spring = GetComponent<SpringMover>())
        spring->SetEnabled(false);
}

void ScrollCore::SetDragAmount(float x, float y, bool updateScrollbars)
{
    DisableSpring();
    const Bounds& content = ContentBounds();
    if (content.extents.x == 0 || content.extents.y == 0)
        return;

    Panel& panel = GetPanel();
    const Rect window = panel.ClearRect();
    // These are the limits for the window's centre. Content from 0 to 300 and a window 100 wide
    // give 50 to 250, so an amount of 0.5 lands on 150.
    const Vec2 least = Vec2(content.Min()) + window.Size() * 0.5f, most = Vec2(content.Max()) - window.Size() * 0.5f;
    // The vertical limits are swapped because an amount of 0 means the top, where y is greatest.
    // An axis that cannot move keeps its present centre.
    const Vec2 middle(CanMoveHorizontally() ? Lerp(least.x, most.x, x) : window.Center().x,
                      CanMoveVertically() ? Lerp(most.y, least.y, y) : window.Center().y);
    if (!updateScrollbars)
        GetTransform().SetLocalPosition(GetTransform().LocalPosition() + Vec3(window.Center() - middle, 0));
    panel.SetClipOffset(middle - panel.BaseClipRegion().Center());
    if (updateScrollbars)
        UpdateScrollbars(!m_IsTouchDragging);
}

void ScrollCore::ResetPosition()
{
    if (!IsActiveAndEnabled())
        return;
    InvalidateBounds();
    const Vec2 amounts = PivotAmounts();
    // The first call moves the content and the clip offset together; the second arrives at the
    // same offset and brings the bars up to date.
    SetDragAmount(amounts.x, amounts.y, false);
    SetDragAmount(amounts.x, amounts.y, true);
}

void ScrollCore::Settle()
{
    if (IsHeldInWindow())
        RestrictAlongMovement(dragEffect == DragEffect::None);
}

bool ScrollCore::IsCentering() const
{
    return centerOnChild && centerOnChild->IsActiveAndEnabled();
}

void ScrollCore::OnCreated()
{
    const Ref<Panel> panel = GetObject().GetOrAddComponent<Panel>();
    // Without a window IsHeldInWindow would be false, and nothing would keep the content from
    // being dragged away.
    if (!panel->HasWindow())
        panel->SetClipping(Panel::Clipping::ConstrainOnly);
}

void ScrollCore::OnActivated()
{
    AttachScrollbar(horizontalScrollBar, horizontalScrollBar && ShouldMoveHorizontally());
    AttachScrollbar(verticalScrollBar, verticalScrollBar && ShouldMoveVertically());
    InvalidateBounds();
}

// No release reaches an inactive object.
void ScrollCore::OnDeactivated()
{
    m_IsPressed = m_IsTouchDragging = false;
}

void ScrollCore::OnLateFrame()
{
    const float seconds = Time::UnscaledDelta();
    FadeScrollbars(seconds);
    if (!m_IsMoving)
        return;
    if (m_IsPressed) {
        // Momentum fades during the press, so a pointer held still before the release does not
        // throw the content.
        m_PendingScroll = 0;
        SpringDampen(m_Momentum, kMomentumDamping, seconds);
    } else if (Magnitude(m_Momentum) > kLeastMomentum || m_PendingScroll != 0) {
        Coast(seconds);
    } else {
        ComeToRest();
    }
}

Vec2 ScrollCore::AxisFactors() const
{
    switch (movement) {
    case Movement::Horizontal: return {1, 0};
    case Movement::Vertical: return {0, 1};
    case Movement::Unrestricted: return {1, 1};
    default: return customMovement;
    }
}

bool ScrollCore::Overflows(int axis) const
{
    // Rounding ignores an excess of less than half a unit, so 100.3 against 100 does not overflow.
    return RoundToInt(ContentBounds().Size()[axis] - GetPanel().ClearRect().Size()[axis]) > 0;
}

void ScrollCore::Grab()
{
    m_Momentum = kZero;
    m_PendingScroll = 0;
    DisableSpring();
    m_LastPoint = Pointer::Current().lastHitPoint;
    // The plane passes through the point that was hit and faces along the panel, so later rays
    // give points at the same depth.
    m_DragPlane = Plane(-GetTransform().Forward(), m_LastPoint);
    GetPanel().SetClipOffset(Vec2(OnWholeUnits(Vec3(GetPanel().ClipOffset(), 0))));
    GetTransform().SetLocalPosition(OnWholeUnits(GetTransform().LocalPosition()));
    if (!smoothDragStart)
        StartDrag(Vec2(0));
}

void ScrollCore::LetGo()
{
    Settle();
    if (m_HasDragStarted)
        onDragFinished.Raise();
    if (!m_IsMoving)
        onStoppedMoving.Raise();
}

void ScrollCore::StartDrag(Vec2 offset)
{
    m_HasDragStarted = true;
    m_DragStartOffset = offset;
    onDragStarted.Raise();
}

void ScrollCore::DragBy(Vec3 offset)
{
    // From rest, a step of 10 at 35 percent pushes the momentum to 3.5, of which the blend takes
    // 0.67, about 2.35.
    const Vec3 pushed = m_Momentum + offset * (0.01f * momentumAmount);
    m_Momentum = dragEffect == DragEffect::None ? kZero : Lerp(m_Momentum, pushed, kMomentumBlend);

    // Only along the movement: content that lies a little to one side must not make the whole list sluggish.
    const bool springs = dragEffect == DragEffect::MomentumAndSpring;
    const Vec2 axes(CanMoveHorizontally(), CanMoveVertically());
    if (iOSDragEmulation && springs && Magnitude(GetPanel().ConstrainOffset(ContentBounds()) * axes) > 1) {
        offset *= 0.5f;
        m_Momentum *= 0.5f;
    }
    MoveAbsolute(offset);
    // Without springs the content is stopped at its ends during the drag itself; with them it may
    // be pulled past, and Settle brings it back.
    if (IsHeldInWindow() && !springs)
        RestrictAlongMovement(true);
}

void ScrollCore::Coast(float seconds)
{
    // The wheel feeds the momentum a little each frame while the pending amount fades, which
    // spreads a notch over several frames.
    m_Momentum -= GetTransform().TransformDirection(Vec3(AxisFactors() * m_PendingScroll * kMomentumPerScroll, 0));
    m_PendingScroll = Lerp(m_PendingScroll, 0, SpringStep(kWheelDamping, seconds));
    if (std::abs(m_PendingScroll) < kLeastMomentum)
        m_PendingScroll = 0;
    MoveAbsolute(SpringDampen(m_Momentum, kMomentumDamping, seconds));

    if (IsHeldInWindow() && !IsCentering()) {
        RestrictAlongMovement(false);
    } else if (IsHeldInWindow() && centerOnChild->NextPageThreshold() == 0) {
        // When it finds a child, this clears the momentum and leaves the rest of the way to a
        // spring.
        centerOnChild->Recenter();
    } else if (IsHeldInWindow()) {
        // With a page threshold the remaining motion is dropped, so a later frame can go on to
        // ComeToRest.
        m_Momentum = kZero;
        m_PendingScroll = 0;
    }
    onMomentumMove.Raise();
}

void ScrollCore::ComeToRest()
{
    m_Momentum = kZero;
    // A running spring still counts as movement, so onStoppedMoving waits until it is disabled.
    if (const Ref<SpringMover> spring = GetComponent<SpringMover>(); spring && spring->IsEnabled())
        return;
    m_IsMoving = false;
    onStoppedMoving.Raise();
}

Vec2 ScrollCore::PivotAmounts() const
{
    // Pivots count y from the bottom, scroll amounts from the top: the top left pivot (0, 1)
    // becomes (0, 0).
    return {PivotOffset(contentPivot).x, 1 - PivotOffset(contentPivot).y};
}

}  // namespace kits
