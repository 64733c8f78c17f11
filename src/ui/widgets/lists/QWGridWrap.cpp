/*
 * Keeps an endless list filled, shaped and snapped. A pass through Wrap first calls Init if the
 * number of children has changed, then wraps the items, applies the curves and judges the
 * movement. Movement or dragging sets m_HasDragged and turns centring off; coming to rest clears
 * it and turns centring on. OnLateFrame makes the same judgement when no pass has run lately.
 */
#include "ui/widgets/lists/QWGridWrap.h"

#include "kits/widgets/core/Panel.h"
#include "kits/widgets/scroll/ScrollCore.h"
#include "ui/framework/UIBase.h"

namespace grumm {
namespace {

// In ticks a frame.
constexpr float kRestingTravel = 0.2f;

void ReplaceListeners(Event<>& event, const Callback<>& listener)
{
    // An empty callback leaves the event's present listeners alone.
    if (!listener)
        return;
    event.Clear();
    event.Subscribe(listener);
}

}  // namespace

DESCRIBE(QWGridWrap)
{
    FIELD(m_ScaleCurve);
    FIELD(m_AlphaCurve);
    FIELD(m_PositionCurve);
    FIELD(m_PositionScale);
    FIELD(m_OnScreenItems);
    METHOD(ResetPosition);
}

void QWGridWrap::Init()
{
    m_HasDragged = false;
    // An empty list leaves the count unset, which Wrap reads as 0, so Init is not called again
    // until an item arrives.
    m_CollectedCount.reset();
    if (GetTransform().ChildCount() == 0)
        return;
    FillWithCopies();
    // Counted after the copies are made, or the next pass would take them for new items.
    m_CollectedCount = GetTransform().ChildCount();
    MarkPosition();
    StartWrapping();
    SetCentering(false);
}

void QWGridWrap::ResetPosition()
{
    Panel& panel = ScrollView()->GetPanel();
    ScrollView()->DisableSpring();
    panel.GetTransform().SetLocalPosition(kZero);
    panel.SetClipOffset(Vec2(0));
}

void QWGridWrap::DragCallback(const Callback<>& dragStarted, const Callback<>& dragFinished)
{
    ReplaceListeners(ScrollView()->onDragStarted, dragStarted);
    ReplaceListeners(ScrollView()->onDragFinished, dragFinished);
}

void QWGridWrap::Wrap()
{
    if (m_CollectedCount.value_or(0) != GetTransform().ChildCount())
        Init();
    m_Children.clear();
    for (Transform& child : GetTransform().Children())
        m_Children.emplace_back(child);
    WrapContent::Wrap();
    ApplyCurves({m_ScaleCurve, m_AlphaCurve, m_PositionCurve, m_PositionScale});
    MovmentAudioCallback();
}

void QWGridWrap::OnActivated()
{
    SetCentering(false);
    Init();
}

// A list that is let go while it stands still makes no pass, and has to snap all the same.
void QWGridWrap::OnLateFrame()
{
    // In frame 50 this holds if the last pass was in frame 48 or earlier.
    if (m_HasDragged && m_LastPassFrame < Time::FrameCount() - 1)
        CenterWhenAtRest(0);
}

void QWGridWrap::FillWithCopies()
{
    Transform& list = GetTransform();
    // Copies that are gone or have moved to another parent are forgotten, so that the subtraction
    // below leaves the number of real items.
    std::erase_if(m_Copies, [&](const Ref<Transform>& copy) { return !copy || copy->Parent() != &list; });
    m_ItemCount = list.ChildCount() - static_cast<int>(m_Copies.size());
    // The list doubles in each round: 2 items with m_OnScreenItems at 5 become 4, then 8. It needs
    // at least one child to grow from, which Init has checked.
    while (list.ChildCount() < m_OnScreenItems) {
        // Items are lined up in the order in which they lie, so each round of copies goes after all that are there.
        const Vec3 shift = Vec3(1, -1, 0) * static_cast<float>(list.ChildCount() * ItemSize());
        // Two items of size 100 give a shift of 200, to the right or downwards; the axis that the
        // view can't move along gets 0.
        const Vec3 axes(ScrollView()->CanMoveHorizontally(), ScrollView()->CanMoveVertically(), 0);
        // A snapshot is walked because Instantiate adds children to this same list.
        for (const Ref<Transform>& original : list.Children().Snapshot()) {
            const Ref<Transform> copy = Instantiate(original, list);
            copy->GetObject().SetName(original->Name());
            copy->SetLocalPosition(original->LocalPosition() + shift * axes);
            m_Copies.push_back(copy);
        }
    }
}

void QWGridWrap::MovmentAudioCallback()
{
    m_LastPassFrame = Time::FrameCount();
    // TakeTravel moves the mark, so it is called once and its result serves both the rest check
    // and the ticks.
    const float travel = TakeTravel();
    CenterWhenAtRest(travel);
    if (Ticks(travel) && UIBase::Instance())
        UIBase::Instance()->m_RadialMenuAudio_MoveHeavy.PlayClip();
}

void QWGridWrap::CenterWhenAtRest(float travel)
{
    if (travel > kRestingTravel || ScrollView()->IsDragging()) {
        m_HasDragged = true;
        SetCentering(false);
    } else if (m_HasDragged && !IsSpringingFar()) {
        m_HasDragged = false;
        SetCentering(true);
    }
}

// Snapping now would choose a neighbour of the item that the spring is making for.
bool QWGridWrap::IsSpringingFar() const
{
    const std::optional<Vec3> target = SpringTarget();
    // Half an item or more still to go counts as far: with items of size 100, that is 50.
    return target &&
           2 * Distance(*target, ScrollView()->GetTransform().LocalPosition()) >= static_cast<float>(ItemSize());
}

}  // namespace grumm
