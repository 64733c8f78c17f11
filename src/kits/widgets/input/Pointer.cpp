/*
 * Compares the mouse with its last state once per frame and sends the differences to the listeners
 * on the object concerned. Update first finds what is under the pointer, then reports drags, press
 * or release, hovering and the wheel, in that order. The pressed object stays the target of drags
 * and of the release even when the pointer leaves it, unless HandOver replaces it.
 */
#include "kits/widgets/input/Pointer.h"

#include "engine/core/FrameTask.h"
#include "engine/core/Scratch.h"
#include "engine/input/Input.h"
#include "kits/widgets/core/WidgetRoot.h"

namespace kits {
namespace {

constexpr float kClickThreshold = 14;  // units
constexpr float kDoubleClickSeconds = 0.35f;
constexpr float kScrollPerNotch = 0.5f;

Static<Pointer> s_Pointer;

const FrameTask kUpdate("Pointer", FrameTask::Phase::BeforeFrame, [] { s_Pointer->Update(); });

template <class... Args>
void Notify(const Ref<SceneObject>& object, void (PointerListener::*event)(Args...), Args... args)
{
    if (!object || !object->IsActiveInHierarchy())
        return;
    // All who listen now are told, even when the first of them closes the screen.
    Scratch<Ref<Component>> components;
    for (const std::unique_ptr<Component>& component : object->Components())
        components.emplace_back(*component);
    for (const Ref<Component>& component : components) {
        if (auto* listener = dynamic_cast<PointerListener*>(component.Get()))
            Guarded(component.Get(), [&] { (listener->*event)(args...); });
    }
}

}  // namespace

Pointer& Pointer::Current()
{
    return *s_Pointer;
}

// Empty when there is no camera to cast from or the ray misses the plane.
std::optional<Vec3> Pointer::PointOn(const Transform& transform, Vec2 shift) const
{
    if (!GetCamera())
        return std::nullopt;
    const Ray ray = GetCamera()->ScreenPointToRay(position + shift);
    const std::optional<float> distance = Plane(transform.Forward(), transform.Position()).Raycast(ray);
    return distance ? std::optional(ray.PointAt(*distance)) : std::nullopt;
}

Vec2 Pointer::ThresholdDelta() const
{
    const float threshold = kDragThreshold * WidgetRoot::PixelsPerUnit();
    const float length = Magnitude(totalDelta);
    // At 2 pixels per unit the threshold is 12 pixels, so (30, 40), whose length is 50, is cut to
    // (7.2, 9.6).
    return length > threshold ? totalDelta * (threshold / length) : totalDelta;
}

void Pointer::HandOver(const Ref<SceneObject>& object)
{
    clickRule = ClickRule::Never;
    // The new target is in place before the old one hears of the release. It gets no press of its
    // own, just what follows.
    Notify(std::exchange(m_Pressed.object, object), &PointerListener::OnPress, false);
}

void Pointer::Update()
{
    delta = Input::MousePosition() - position;
    position = Input::MousePosition();
    const bool isDown = Input::IsHeld(MouseButton::Left);
    const float wheel = Input::MouseWheel();
    // A frame without change ends here, so a still pointer sends nothing even if the interface
    // moves beneath it.
    if (delta == Vec2(0) && isDown == m_IsDown && wheel == 0)
        return;

    scheme = Input::Touches().empty() ? Scheme::Mouse : Scheme::Touch;
    Look();
    // m_IsDown is still last frame's: the move that leads up to a press is no drag, while the last
    // move before a release is.
    if (m_IsDown && delta != Vec2(0))
        Drag();
    if (isDown != m_IsDown)
        isDown ? Press() : Release();
    // Hovering is frozen while the button is held, and a touch hovers over nothing.
    if (!m_IsDown)
        SetHovering(scheme == Scheme::Mouse ? m_Under.object : nullptr);
    if (wheel != 0)
        Notify(m_Under.object, &PointerListener::OnScroll, wheel * kScrollPerNotch);
}

void Pointer::Look()
{
    m_Under = EventCamera::HitAt(position);
    if (m_Under.object)
        lastHitPoint = m_Under.point;
}

void Pointer::SetHovering(const Ref<SceneObject>& object)
{
    if (m_Hovering == object)
        return;
    Notify(std::exchange(m_Hovering, object), &PointerListener::OnHover, false);
    Notify(object, &PointerListener::OnHover, true);
}

void Pointer::Press()
{
    m_IsDown = true;
    m_Pressed = m_Under;
    delta = totalDelta = Vec2(0);
    // Set before OnPress is sent, so that a listener can choose another rule for this press.
    clickRule = ClickRule::Always;
    if (m_Hovering != m_Pressed.object)
        SetHovering(nullptr);
    Notify(m_Pressed.object, &PointerListener::OnPress, true);

    if (m_Selected != m_Pressed.object) {
        Notify(std::exchange(m_Selected, m_Pressed.object), &PointerListener::OnSelect, false);
        Notify(m_Selected, &PointerListener::OnSelect, true);
    }
}

void Pointer::Drag()
{
    totalDelta += delta;
    const float strayed = Magnitude(totalDelta) / WidgetRoot::PixelsPerUnit();
    if (!m_IsDragging) {
        if (strayed <= kDragThreshold)
            return;
        m_IsDragging = true;
        // The first drag carries the moves held back so far: 4 and then 4 units arrive as one of
        // 8.
        delta = totalDelta;
        Notify(m_Pressed.object, &PointerListener::OnDragStart);
    }
    Notify(m_Pressed.object, &PointerListener::OnDrag, delta);
    if (clickRule == ClickRule::BasedOnDelta && strayed > kClickThreshold)
        clickRule = ClickRule::Never;
}

void Pointer::Release()
{
    m_IsDown = false;
    // Kept apart because a listener may call HandOver; the events below go to the object that was
    // pressed on entry.
    const Ref<SceneObject> pressed = m_Pressed.object;
    if (std::exchange(m_IsDragging, false))
        Notify(pressed, &PointerListener::OnDragEnd);
    Notify(pressed, &PointerListener::OnPress, false);
    // Under the rule Always, a drag that ends on the same object still clicks.
    if (clickRule != ClickRule::Never && pressed && pressed == m_Under.object)
        Click(pressed);
    m_Pressed = {};
    totalDelta = Vec2(0);
}

void Pointer::Click(const Ref<SceneObject>& object)
{
    const bool isSecond = m_LastClicked == object && Time::UnscaledNow() - m_LastClickTime < kDoubleClickSeconds;
    // Forgetting the object after a double click makes a third quick click start anew: three
    // clicks give one double click, not two.
    m_LastClicked = isSecond ? nullptr : object;
    m_LastClickTime = Time::UnscaledNow();
    Notify(object, &PointerListener::OnClick);
    if (isSecond)
        Notify(object, &PointerListener::OnDoubleClick);
}

}  // namespace kits
