#include "kits/widgets/scroll/CenterOnChild.h"

#include "kits/widgets/core/WidgetRoot.h"
#include "kits/widgets/input/Pointer.h"
#include "kits/widgets/scroll/ScrollCore.h"
#include "kits/widgets/scroll/SpringMover.h"

namespace kits {
namespace {

// How many sixtieths of a second of the momentum count towards the choice of a child.
constexpr float kLookAhead = 3;

Vec2 AxesOf(const ScrollCore& view)
{
    return Vec2(view.CanMoveHorizontally(), view.CanMoveVertically());
}

Vec2 PlaceIn(const ScrollCore& view, const Transform& item)
{
    return Vec2(RelativeMatrix(&item, &view.GetTransform())[3]);
}

}  // namespace

DESCRIBE(CenterOnChild)
{
    FIELD(m_SpringStrength);
    FIELD(m_NextPageThreshold);
    METHOD(Recenter);
    METHOD(CenterOn);
}

void CenterOnChild::Recenter()
{
    const Ref<ScrollCore> view = GetComponentInParents<ScrollCore>();
    if (!view || GetTransform().ChildCount() == 0)
        return;
    const Vec2 coasting(view->GetTransform().InverseTransformVector(view->CurrentMomentum() * kLookAhead));
    Transform* nearest = NearestChild(*view, view->GetPanel().LocalRect().Center() - coasting);
    if (const Vec2 turn = PageTurn(*view); nearest && turn != Vec2(0) && m_Centered == &nearest->GetObject()) {
        if (Transform* next = NearestChild(*view, PlaceIn(*view, *nearest), turn))
            nearest = next;
    }
    CenterOn(nearest);
}

void CenterOnChild::CenterOn(const Ref<Transform>& target)
{
    const Ref<ScrollCore> view = GetComponentInParents<ScrollCore>();
    m_Centered = view && target ? &target->GetObject() : nullptr;
    if (m_Centered) {
        const Vec2 way = (view->GetPanel().LocalRect().Center() - PlaceIn(*view, *target)) * AxesOf(*view);
        const Vec3 rest = view->GetTransform().LocalPosition() + Vec3(way, 0);
        view->SetCurrentMomentum(kZero);
        SpringMover::Begin(view->GetObject(), rest, m_SpringStrength)->Finished = {this, &CenterOnChild::Arrive};
    }
    Centering.Raise(Ref(m_Centered));
}

void CenterOnChild::OnActivated()
{
    if (const Ref<ScrollCore> view = GetComponentInParents<ScrollCore>())
        view->centerOnChild = this;
    if (m_HasStarted)
        Recenter();
}

// The first time, the children have to be laid out first; and whoever has chosen one already has the last word.
void CenterOnChild::OnFirstFrame()
{
    m_HasStarted = true;
    if (!m_Centered)
        Recenter();
}

// With `onSide`, only those that lie that way from the point.
Transform* CenterOnChild::NearestChild(const ScrollCore& view, Vec2 point, Vec2 onSide) const
{
    Transform* nearest = nullptr;
    float least = kInfinity;
    for (Transform& child : GetTransform().Children()) {
        const Vec2 way = (PlaceIn(view, child) - point) * AxesOf(view);
        const bool counts = child.GetObject().IsActiveSelf() && (onSide == Vec2(0) || Dot(way, onSide) > 0);
        if (counts && SqrMagnitude(way) < least) {
            least = SqrMagnitude(way);
            nearest = &child;
        }
    }
    return nearest;
}

// The side on which the page lies that the present drag asks for; zero when it asks for none.
Vec2 CenterOnChild::PageTurn(const ScrollCore& view) const
{
    const Vec2 dragged = Pointer::Current().totalDelta * AxesOf(view) / WidgetRoot::PixelsPerUnit();
    return m_NextPageThreshold > 0 && Magnitude(dragged) > m_NextPageThreshold ? -dragged : Vec2(0);
}

}  // namespace kits
