#pragma once

#include "engine/core/Host.h"
#include "engine/render/Surface.h"

namespace engine {

// A graphics context that needs no display. While it lives it is the host's Surface: make it before the world, and let
// it outlive the world. One frame is drawn while the next is put together; reading a frame's pixels waits for them.
class EglSurface final : public Surface {
public:
    // Throws when the machine has no OpenGL ES 3.
    EglSurface();
    ~EglSurface() override;

    bool HasWindow() const override { return false; }
    // Waits for the frame before, so that frames do not pile up unfinished.
    void Present(void* drawn) override;

private:
    void* m_Display = nullptr;
    void* m_Context = nullptr;
    void* m_InFlight = nullptr;  // the last frame's fence
    Host::Provision<Surface> m_Provision{*this};
};

}  // namespace engine
