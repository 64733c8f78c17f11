/*
 * When a drag starts in the allowed direction, the original makes a carrier panel with a copy of
 * itself in it and hands the pointer to that copy. The copy then follows the drag, and on release
 * destroys the carrier and itself with it. Original and copy run the same handlers; m_Carrier, set
 * only on the copy, tells them apart.
 */
#include "kits/widgets/scroll/DragDropItem.h"

#include "engine/physics/BoxCollider2D.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/WidgetRoot.h"
#include "kits/widgets/input/Pointer.h"

namespace kits {
namespace {

constexpr int kCarrierDepth = 10'000;

}  // namespace

DESCRIBE(DragDropItem)
{
    FIELD(m_Restriction);
}

void DragDropItem::StartDragging()
{
    Pointer& pointer = Pointer::Current();
    const Transform& original = GetTransform();
    const Ref<SceneObject> carrier = MakeCarrier();
    const Ref<DragDropItem> copy =
        Instantiate(Ref(this), original.Position(), original.Rotation(), carrier->GetTransform());
    copy->m_Carrier = carrier;
    // The grip is measured from where the pointer was before the drag's total movement, so the
    // copy also makes up the distance covered before the drag began. Without a point on the plane
    // it is zero.
    copy->m_Grip = original.Position() - pointer.PointOn(original, -pointer.totalDelta).value_or(original.Position());
    pointer.HandOver(copy->GetObject());
    copy->OnDragDropStart();
}

void DragDropItem::OnDragDropStart()
{
    // With its own boxes on, the copy could be what the pointer finds on release, instead of the
    // surface below it.
    for (const Ref<BoxCollider2D>& box : GetComponentsInChildren<BoxCollider2D>())
        box->SetEnabled(false);
    for (const Ref<Element>& element : GetComponents<Element>())
        element->SetAnchors({});
}

void DragDropItem::OnDragDropRelease(const Ref<SceneObject>&)
{
    Destroy(m_Carrier);
}

void DragDropItem::OnDragStart()
{
    const Vec2 way = glm::abs(Pointer::Current().totalDelta);
    // The larger component decides: (12, 5) is horizontal. A tie counts as vertical.
    const bool isAllowed =
        m_Restriction == Restriction::None || (m_Restriction == Restriction::Horizontal) == (way.x > way.y);
    if (IsEnabled() && !IsDragged() && isAllowed)
        StartDragging();
}

void DragDropItem::OnDrag(Vec2)
{
    if (const std::optional<Vec3> point = IsDragged() ? Pointer::Current().PointOn(GetTransform()) : std::nullopt)
        GetTransform().SetPosition(*point + m_Grip);
}

void DragDropItem::OnPress(bool isDown)
{
    // The original gets releases too, from plain clicks, and must ignore them.
    if (!isDown && IsDragged())
        OnDragDropRelease(Pointer::Current().Hovered());
}

// A panel outside every clip, over all others of the same camera.
Ref<SceneObject> DragDropItem::MakeCarrier() const
{
    const Ref<WidgetRoot> root = GetComponentInParents<WidgetRoot>();
    // Hanging the carrier from the root takes the copy out of the list, so it does not scroll
    // along.
    const Ref<SceneObject> carrier =
        SceneObject::Create("Dragged", root ? root->GetTransform() : GetTransform().Root());
    const Ref<Panel> panel = GetComponentInParents<Panel>();
    carrier->SetLayer(panel ? panel->DrawLayer() : GetObject().Layer());
    carrier->AddComponent<Panel>()->SetDepth(kCarrierDepth);
    return carrier;
}

}  // namespace kits
