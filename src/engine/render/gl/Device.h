#pragma once

#include "engine/render/gl/BatchPainter.h"
#include "engine/render/gl/BloomPass.h"
#include "engine/render/gl/ScenePass.h"

namespace engine {
class Surface;
}

namespace engine::gl {

// The graphics device as a frame sees it. A frame is put together off the screen, multisampled for as long as the
// quality level asks, and then copied to the window.
class Device {
public:
    void BeginFrame();
    // Into the camera's target, or into the frame.
    void Draw(Camera& camera, DrawList& list);
    void AddBloom(float threshold, float intensity);
    void EndFrame(const Event<Painter&>& overlay);

    // Goes through the motions of drawing a list, and all else that a frame may hold, into a target of no consequence.
    void Rehearse(const Camera& camera, DrawList& list, bool withSoftClips);

    Image Screenshot();
    RenderStats TakeStats();

private:
    // Sizes the frame and the samples to the screen, at the quality's level.
    void ReserveCanvas();
    Framebuffer& Canvas() { return m_IsMultisampling ? m_Samples : m_Frame; }
    Framebuffer& TargetFor(const Camera& camera);
    void StopMultisampling();
    // Copies the frame to the window.
    void ShowFrame();
    // Hands the frame to the device's drawing, and on to the surface.
    void HandOn(Surface& surface);

    Context m_Context;
    ScenePass m_Scene{m_Context};
    BatchPainter m_Painter{m_Context};
    BloomPass m_Bloom{m_Context};

    Framebuffer m_Frame;
    Framebuffer m_Samples;
    bool m_IsMultisampling = false;
    bool m_IsCanvasBlank = false;
    bool m_FrameHasDepth = false;
    int m_LastTriangles = 0;
};

}  // namespace engine::gl
