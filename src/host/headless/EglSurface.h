#pragma once

#include "engine/core/Host.h"
#include "engine/render/Surface.h"

namespace engine {

// A graphics context that needs no display. While it lives it is the host's Surface: make it before the world, and let
// it outlive the world.
class EglSurface final : public Surface {
public:
    // Throws when the machine has no OpenGL ES 3.
    EglSurface();
    ~EglSurface() override;

    bool HasWindow() const override { return false; }
    void Present() override {}

private:
    void* m_Display = nullptr;
    void* m_Context = nullptr;
    Host::Provision<Surface> m_Provision{*this};
};

}  // namespace engine
