#pragma once

namespace engine {

// The host's OpenGL ES 3.0 context, current on the game's thread for as long as it is provided. Without one nothing is
// drawn and all else behaves the same. The engine draws each frame into a target of its own, so the context needs no
// depth buffer and no multisampling.
class Surface {
public:
    virtual ~Surface() = default;

    // Whether framebuffer 0 is a window of the Screen's size, to which each finished frame is then copied.
    virtual bool HasWindow() const = 0;
    // Shows the finished frame, whose drawing the device may not have begun: `drawn` is the fence (a GLsync) that it
    // ends with, which the surface takes over. The surface may wait for the frame before, so that frames do not pile
    // up unfinished, and a window may leave the frame to be shown when the next begins.
    virtual void Present(void* drawn) = 0;
    // The device is about to draw the next frame.
    virtual void BeginFrame() {}
};

}  // namespace engine
