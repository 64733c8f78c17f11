/*
 * Moves a list through the scroll view above it and measures how it moves. ApplyCurves shapes the
 * items by their place in the window, and TakeTravel and Ticks turn the view's movement into a
 * pace for tick sounds. A jump that should make no ticks has to be followed by MarkPosition, since
 * travel is counted from m_LastPosition. Methods that centre do nothing without a centring
 * component, but most others expect the scroll view to exist.
 */
#include "ui/widgets/lists/Carousel.h"

#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/Widget.h"
#include "kits/widgets/scroll/CenterOnChild.h"
#include "kits/widgets/scroll/ScrollCore.h"
#include "kits/widgets/scroll/SpringMover.h"

namespace grumm {
namespace {

constexpr float kTicksPerWorldUnit = 10;

int AxisOf(const ScrollCore& view)
{
    return view.movement == ScrollCore::Movement::Horizontal ? 0 : 1;
}

void ShapeItem(Transform& item, float place, int crossAxis, const Carousel::Curves& curves)
{
    if (!curves.offset.IsEmpty()) {
        Vec3 position = item.LocalPosition();
        position[crossAxis] = curves.offsetScale * curves.offset.Evaluate(place);
        item.SetLocalPosition(position);
    }
    if (!curves.scale.IsEmpty())
        item.SetLocalScale(Vec3(curves.scale.Evaluate(place)));
    if (const Ref<Widget> widget = curves.alpha.IsEmpty() ? nullptr : item.GetComponent<Widget>())
        widget->SetAlpha(curves.alpha.Evaluate(place));
}

}  // namespace

Ref<ScrollCore> Carousel::ScrollView() const
{
    return m_List.GetComponentInParents<ScrollCore>();
}

void Carousel::CenterOnChild(std::string_view name)
{
    const Ref<Transform> child = m_List.GetTransform().Find(name);
    if (child && Centering())
        Centering()->CenterOn(child);
}

void Carousel::CenterOnChild(const Ref<Transform>& child)
{
    if (!Centering())
        return;
    // Centring stays off while the view is moved by hand. Turning it back on at the end recentres
    // from the new place, as the spring has been stopped by then.
    SetCentering(false);
    ScrollCore& view = *ScrollView();
    Panel& panel = view.GetPanel();
    const Vec2 place(RelativeMatrix(child.Get(), &view.GetTransform())[3]);
    // A locked axis multiplies by 0 and so does not move. With the window's centre at 0 and the
    // item at 120, the way is -120: the view moves by -120 and the clip offset by +120, which
    // keeps the window where it was.
    const Vec2 way = (panel.LocalRect().Center() - place) * Vec2(view.CanMoveHorizontally(), view.CanMoveVertically());

    // The position is marked before the window moves, since that is when a wrapping list listens for ticks.
    view.DisableSpring();
    view.GetTransform().SetLocalPosition(view.GetTransform().LocalPosition() + Vec3(way, 0));
    MarkPosition();
    panel.SetClipOffset(panel.ClipOffset() - way);
    SetCentering(true);
}

void Carousel::CenterOnChildCallback(const Callback<>& onFinished, const CenterCallback& onCenter)
{
    const Ref<kits::CenterOnChild> centering = Centering();
    if (centering && onCenter) {
        // The previous callback is taken out before the new one goes in, so choices are not
        // reported to both.
        centering->Centering.Unsubscribe(std::exchange(m_OnCenter, onCenter));
        centering->Centering.Subscribe(onCenter);
    }
    if (centering && onFinished) {
        // Unsubscribing first keeps a callback that is passed twice from being called twice for
        // one arrival.
        centering->Finished.Unsubscribe(onFinished);
        centering->Finished.Subscribe(onFinished);
    }
}

Ref<kits::CenterOnChild> Carousel::Centering() const
{
    return m_List.GetComponent<kits::CenterOnChild>();
}

// Until its first frame, being enabled does not make it snap.
void Carousel::SetCentering(bool on)
{
    const Ref<kits::CenterOnChild> centering = Centering();
    if (!centering)
        return;
    centering->SetEnabled(on);
    // While a spring runs, recentring is left out, so that the list still reaches the spring's
    // goal.
    if (on && !SpringTarget())
        centering->Recenter();
}

std::optional<Vec3> Carousel::SpringTarget() const
{
    const Ref<SpringMover> spring = ScrollView()->GetComponent<SpringMover>();
    return spring && spring->IsEnabled() ? std::optional(spring->Target()) : std::nullopt;
}

void Carousel::ApplyCurves(const Curves& curves)
{
    const ScrollCore& view = *ScrollView();
    const int axis = AxisOf(view);
    const Rect window =
        MapRect(view.GetPanel().LocalRect(), RelativeMatrix(&view.GetTransform(), &m_List.GetTransform()));
    // The window has been brought into the list's own space to match the items' local positions.
    // In a window from -300 to 300, an item at 150 has the place (150 + 300) / 600 = 0.75. Items
    // outside the window get places below 0 or above 1.
    for (Transform& item : m_List.GetTransform().Children())
        ShapeItem(item, (item.LocalPosition()[axis] - window.Min()[axis]) / window.Size()[axis], 1 - axis, curves);
}

float Carousel::TakeTravel()
{
    const Vec3 before = m_LastPosition;
    MarkPosition();
    return std::abs((m_LastPosition - before)[AxisOf(*ScrollView())]) * kTicksPerWorldUnit;
}

void Carousel::MarkPosition()
{
    m_LastPosition = ScrollView()->GetTransform().Position();
}

// A fast list drops ticks rather than owe them.
bool Carousel::Ticks(float travel)
{
    m_Clicker += travel;
    if (m_Clicker <= 1)
        return false;
    // From 0.75, a travel of 0.5 gives 1.25: one tick, with 0.25 carried over. A travel of 2.5
    // gives 3.25: also one tick, and the rest is dropped.
    m_Clicker = m_Clicker > 2 ? 0 : m_Clicker - 1;
    return true;
}

}  // namespace grumm
