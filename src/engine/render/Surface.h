#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The host's OpenGL ES 3.0 context, current on the game's thread for as long as it is provided. Without one nothing is
// drawn and all else behaves the same. The engine draws each frame into a target of its own, so the context needs no
// depth buffer and no multisampling.
class Surface {
public:
    // A frame whose drawing has been handed to the device, which may still be drawing it.
    struct Frame {
        unsigned texture = 0;  // its colours
        glm::ivec2 size{0};
        void* drawn = nullptr;  // the fence (a GLsync) that its drawing ends with, which Present takes over
    };

    virtual ~Surface() = default;

    // Whether framebuffer 0 is a window of the Screen's size.
    virtual bool HasWindow() const = 0;
    // Whether the surface shows a frame from its texture by itself, with a context of its own that shares the game's
    // objects. A frame's texture is then read until the next Present returns, so each frame is drawn into another
    // texture than the one before. Otherwise, where there is a window, each frame is copied onto framebuffer 0 before
    // it is presented.
    virtual bool ShowsFromTexture() const { return false; }
    // Shows the frame once it is drawn. It may return before the frame is drawn, but not before the frame before it is,
    // so that no more than one frame is ever in flight.
    virtual void Present(const Frame& frame) = 0;
};

}  // namespace engine
