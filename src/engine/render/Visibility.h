#pragma once

namespace engine {

class Camera;
class Frustum;
class Renderer;

// Raises the visibility events of renderers. It looks only at those that somebody listens to, so a frame that is not
// drawn need not cull the rest.
class Visibility {
public:
    static void Watch(Renderer& renderer);
    // Notes which of them this camera sees, and raises their WillRender.
    static void Look(Camera& camera, const Frustum& frustum);
    // After the frame's last camera: tells those that came into view or left it.
    static void Settle();
    static void Announce(Renderer& renderer, bool isVisible);
};

}  // namespace engine
