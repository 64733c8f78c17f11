/*
 * Finds what lies under a screen point and, the other way, where an object stands on the screen.
 * HitAt asks the cameras in reverse order and stops at the first hit, which comes from a scan of
 * touch boxes or from a physics ray, depending on the kind. The scan and CameraOf both go by
 * LayerOf, so that widgets are pressed and located through the layer their panel draws on.
 */
#include "kits/widgets/input/EventCamera.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/input/Pointer.h"

namespace kits {
namespace {

// A panel's draw layer overrides the own layer of the objects beneath it.
int LayerOf(const SceneObject& object)
{
    const Ref<Panel> panel = object.GetComponentInParents<Panel>();
    return panel ? panel->DrawLayer() : object.Layer();
}

// A touch box lies as deep as the nearest widget at or above it in its panel.
int WidgetDepth(const ScenePart& part, const Ref<Panel>& panel)
{
    const Ref<Widget> widget = part.GetComponentInParents<Widget>();
    return widget && widget->GetComponentInParents<Panel>() == panel ? widget->Depth() : 0;
}

// Orders by widget depth inside one panel and by panel depth between panels. Equal depths fall
// back on the hierarchy, where the earlier one lies below.
bool LiesBelow(const ScenePart& a, const ScenePart& b)
{
    const Ref<Panel> panelA = a.GetComponentInParents<Panel>(), panelB = b.GetComponentInParents<Panel>();
    if (panelA == panelB) {
        const int depthA = WidgetDepth(a, panelA), depthB = WidgetDepth(b, panelB);
        return depthA != depthB ? depthA < depthB : PrecedesInHierarchy(a.GetTransform(), b.GetTransform());
    }
    // Just one of them can lack a panel here, and that one lies below.
    if (!panelA || !panelB)
        return !panelA;
    const int depthA = panelA->Depth(), depthB = panelB->Depth();
    return depthA != depthB ? depthA < depthB : PrecedesInHierarchy(panelA->GetTransform(), panelB->GetTransform());
}

bool IsShownAt(const ScenePart& part, Vec3 worldPoint)
{
    const Ref<Panel> panel = part.GetComponentInParents<Panel>();
    return (!panel || (panel->IsEnabled() && panel->Shows(worldPoint))) &&
           InheritedAlpha(part.GetTransform()) >= Element::kLeastAlpha;
}

void FitToElement(const ScenePart& box)
{
    if (const Ref<Element> element = box.GetComponent<Element>())
        element->FitTouchBox();
}

// Tries the touch box, then a collider, then the element's rectangle, and last the bounds of the
// widgets.
Vec3 MiddleOf(const SceneObject& object)
{
    FitToElement(object);
    if (const Ref<BoxCollider2D> box = object.GetComponent<BoxCollider2D>())
        return box->WorldBounds().center;
    if (const Ref<Collider> collider = object.GetComponent<Collider>())
        return collider->WorldBounds().center;
    const Transform& transform = object.GetTransform();
    const Ref<Element> element = object.GetComponent<Element>();
    return transform.TransformPoint(element ? Vec3(element->LocalRect().Center(), 0) : WidgetBounds(transform).center);
}

}  // namespace

DESCRIBE(EventCamera)
{
    FIELD(m_Kind);
    FIELD(m_EventMask);
}

PointerHit EventCamera::HitAt(Vec2 screenPoint)
{
    for (Camera* camera : Camera::All() | std::views::reverse) {
        const Ref<EventCamera> events = camera->GetComponent<EventCamera>();
        if (!events || !events->IsEnabled())
            continue;
        const Ray ray = camera->ScreenPointToRay(screenPoint);
        PointerHit hit =
            events->m_Kind == Kind::Widgets ? events->HitWidgets(*camera, ray) : events->HitWorld(*camera, ray);
        if (hit.object)
            return hit;
    }
    return {};
}

// The host lets go of the finger when the player turns away, which must not count as a click.
void EventCamera::OnPause(bool paused)
{
    if (paused)
        Pointer::Current().clickRule = Pointer::ClickRule::Never;
}

PointerHit EventCamera::HitWidgets(Camera& camera, const Ray& ray) const
{
    PointerHit top;
    for (const BoxCollider2D* box : BoxCollider2D::Active()) {
        const int layer = LayerOf(box->GetObject());
        if (!camera.SeesLayer(layer) || !m_EventMask.Contains(layer))
            continue;
        // The ray would otherwise test a box that may lag behind its element.
        FitToElement(*box);
        const std::optional<float> distance = box->Raycast(ray);
        // Keeps the highest box so far; the distance along the ray plays no part in the choice.
        if (distance && IsShownAt(*box, ray.PointAt(*distance)) && (!top.object || LiesBelow(*top.object, *box)))
            top = {box->GetObject(), camera, ray.PointAt(*distance)};
    }
    return top;
}

PointerHit EventCamera::HitWorld(Camera& camera, const Ray& ray) const
{
    // A collider's layer must be in both masks, as the bitwise and keeps just the common bits.
    const std::optional<RaycastHit> hit =
        Physics::Raycast(ray, camera.FarClip() - camera.NearClip(), camera.CullingMask().bits & m_EventMask.bits);
    return hit ? PointerHit{hit->collider->GetObject(), camera, hit->point} : PointerHit();
}

// Passes over cameras that have a target, and returns an empty reference when no other sees the
// layer.
Ref<Camera> CameraOf(const SceneObject& object)
{
    const int layer = LayerOf(object);
    for (Camera* camera : Camera::All() | std::views::reverse) {
        if (camera->SeesLayer(layer) && !camera->Target())
            return camera;
    }
    return {};
}

std::optional<Vec2> ScreenPointOf(const SceneObject& object)
{
    const Ref<Camera> camera = CameraOf(object);
    if (!camera || !object.IsActiveInHierarchy())
        return std::nullopt;
    const Vec3 point = camera->WorldToScreenPoint(MiddleOf(object));
    const Rect screen(Vec2(0), Vec2(camera->PixelWidth(), camera->PixelHeight()));
    // The depth check rejects points behind the camera, which could still project inside the
    // screen rectangle.
    return point.z >= camera->NearClip() && screen.Contains(Vec2(point)) ? std::optional(Vec2(point)) : std::nullopt;
}

void OverlayPosition(Transform& overlay, Vec3 worldPoint, const Camera& worldCamera)
{
    const Ref<Camera> camera = CameraOf(overlay.GetObject());
    if (!camera)
        return;
    // Viewport coordinates are common to both cameras, so a point in the middle of one view lands
    // in the middle of the other.
    overlay.SetPosition(camera->ViewportToWorldPoint(worldCamera.WorldToViewportPoint(worldPoint)));
    // Must follow SetPosition, which also brings in a depth taken from the world camera.
    overlay.SetLocalPosition(Vec3(Vec2(overlay.LocalPosition()), 0));
}

}  // namespace kits
