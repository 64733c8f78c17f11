#pragma once

#include "engine/render/Camera.h"

#include "Prelude.h"

namespace kits {

// What lies under a point of the screen.
struct PointerHit {
    Ref<SceneObject> object;
    Ref<Camera> camera;
    Vec3 point = kZero;  // in the world
};

// Lets the pointer reach what the camera on its object sees. Cameras are asked from the last drawn to the first.
class EventCamera : public Component {
    TYPE(EventCamera, Component);

public:
    // Widgets: the topmost touch box that is neither clipped away nor faded out. World: the nearest collider.
    ENUM(Kind, Widgets, World);

    // What a press at these pixels would reach; no object when there is nothing.
    static PointerHit HitAt(Vec2 screenPoint);

private:
    void OnPause(bool paused) override;
    PointerHit HitWidgets(Camera& camera, const Ray& ray) const;
    PointerHit HitWorld(Camera& camera, const Ray& ray) const;

    Kind m_Kind = Kind::Widgets;
    LayerMask m_EventMask = LayerMask::All();
};

// The camera that draws an object: the last one that sees its panel's layer, or else its own.
Ref<Camera> CameraOf(const SceneObject& object);
// The middle of the object's touch box, collider or widgets, in pixels. Nothing when it is inactive or off the screen.
std::optional<Vec2> ScreenPointOf(const SceneObject& object);
// Moves a part of the interface over a point of the world as `worldCamera` sees it. Its local z becomes 0.
void OverlayPosition(Transform& overlay, Vec3 worldPoint, const Camera& worldCamera);

}  // namespace kits
