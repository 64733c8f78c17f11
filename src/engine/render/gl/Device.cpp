#include "engine/render/gl/Device.h"

#include "engine/core/Host.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Surface.h"
#include "engine/scene/Transform.h"

#include <GLES3/gl3.h>
#include <glm/ext/matrix_clip_space.hpp>

namespace engine::gl {
namespace {

constexpr int kBeyondAllQueues = std::numeric_limits<int>::max();

glm::ivec2 ScreenSize()
{
    return glm::max(glm::ivec2(Screen::Width(), Screen::Height()), 1);
}

void Clear(GLbitfield buffers, Color color = Color::Black())
{
    glClearColor(color.r, color.g, color.b, color.a);
    glDepthMask(GL_TRUE);
    glClear(buffers);
}

// A target's colours are multiplied by their opacity; the screen is opaque whatever the background says.
Color BackgroundOf(const Camera& camera)
{
    const Color color = camera.BackgroundColor();
    return camera.Target() ? (color * color.a).WithAlpha(color.a) : color.WithAlpha(1);
}

void ClearFor(const Camera& camera)
{
    if (camera.GetClearMode() == Camera::ClearMode::Depth)
        Clear(GL_DEPTH_BUFFER_BIT);
    else if (camera.GetClearMode() != Camera::ClearMode::Nothing)
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, BackgroundOf(camera));
}

}  // namespace

void Device::BeginFrame()
{
    Host::Get<Surface>().BeginFrame();
    ReserveCanvas();
    // A multisampled world is resolved before anything else is drawn, which waits for all of it: handed over at
    // about half, its first half is drawn while the second is given.
    m_Context.HandOverAt(m_IsMultisampling ? m_LastTriangles / 2 : 0);
}

void Device::ReserveCanvas()
{
    const Quality::AntiAliasing antiAliasing = Quality::GetAntiAliasing();
    m_Frame.Reserve({.size = ScreenSize(), .hasDepth = m_FrameHasDepth});
    m_IsMultisampling = antiAliasing != Quality::AntiAliasing::None;
    if (m_IsMultisampling)
        m_Samples.Reserve({.size = ScreenSize(), .hasDepth = true, .isMultisampled = true});
    m_IsCanvasBlank = true;
}

// The canvas is cleared when it is first needed, since by then it is known whether the samples will be used at all.
Framebuffer& Device::TargetFor(const Camera& camera)
{
    if (camera.Target())
        return camera.Target()->OnDevice();
    if (m_Frame.Size() != ScreenSize())
        ReserveCanvas();
    if (camera.IsOrthographic() && Quality::GetAntiAliasing() != Quality::AntiAliasing::Everything)
        StopMultisampling();
    const bool clearsItself = camera.GetClearMode() <= Camera::ClearMode::Color;
    if (std::exchange(m_IsCanvasBlank, false) && !clearsItself) {
        Canvas().BindAsTarget();
        Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    return Canvas();
}

void Device::StopMultisampling()
{
    if (!std::exchange(m_IsMultisampling, false) || m_IsCanvasBlank)
        return;
    m_Samples.CopyTo(&m_Frame);
    m_Frame.BindAsTarget();
    Clear(GL_DEPTH_BUFFER_BIT);
}

void Device::Draw(Camera& camera, DrawList& list)
{
    Framebuffer& target = TargetFor(camera);
    m_Scene.Begin(camera, list);
    // The frame has depth only once a solid is drawn straight onto it: where the samples take them all, it needs none.
    if (&target == &m_Frame && m_Scene.HasWork() && !std::exchange(m_FrameHasDepth, true)) {
        m_Frame.AddDepth();
        m_Frame.BindAsTarget();
        Clear(GL_DEPTH_BUFFER_BIT);
    }
    target.BindAsTarget();
    ClearFor(camera);
    m_Scene.DrawUpTo(kOverlayQueue);
    m_Painter.Begin(camera.RelativeViewProjection(), camera.GetTransform().Position(), target.Size());
    Camera::Painting().Raise(camera, m_Painter);
    m_Scene.DrawUpTo(kBeyondAllQueues);
}

void Device::AddBloom(float threshold, float intensity)
{
    if (m_IsMultisampling && Quality::GetAntiAliasing() == Quality::AntiAliasing::Everything)
        m_Samples.CopyTo(&m_Frame);
    else
        StopMultisampling();
    m_Bloom.Run(m_Frame, Canvas(), threshold, intensity);
}

void Device::EndFrame(const Event<Painter&>& overlay)
{
    StopMultisampling();
    m_Frame.BindAsTarget();
    if (std::exchange(m_IsCanvasBlank, false))
        Clear(GL_COLOR_BUFFER_BIT);
    const Vec2 size = m_Frame.Size();
    m_Painter.Begin(glm::ortho(0.0f, size.x, 0.0f, size.y), kZero, m_Frame.Size());
    overlay.Raise(m_Painter);

    Surface& surface = Host::Get<Surface>();
    if (surface.HasWindow())
        ShowFrame();
    HandOn(surface);
}

// The game's thread goes on to the next frame while the device's threads draw this one.
void Device::HandOn(Surface& surface)
{
    GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    surface.Present(drawn);
}

void Device::ShowFrame()
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, m_Frame.Size().x, m_Frame.Size().y);
    m_Context.SetSampling(0, {.isSmooth = false});
    m_Frame.BindAsTexture();
    m_Context.DrawCopy();
}

void Device::Rehearse(const Camera& camera, DrawList& list, bool withSoftClips)
{
    const bool isMultisampled = Quality::GetAntiAliasing() != Quality::AntiAliasing::None;
    Framebuffer plain;
    Framebuffer world;
    plain.Reserve({.size = {16, 16}, .hasDepth = true});
    world.Reserve({.size = plain.Size(), .hasDepth = true, .isMultisampled = isMultisampled});

    for (Framebuffer* target : {&world, &plain}) {
        target->BindAsTarget();
        m_Scene.Begin(camera, list);
        m_Scene.DrawUpTo(kBeyondAllQueues);
    }
    m_Bloom.Run(plain, plain, 0, 0);
    m_Painter.Begin(Mat4(1), kZero, plain.Size());
    m_Painter.Rehearse(withSoftClips);
    glFinish();
}

RenderStats Device::TakeStats()
{
    const RenderStats stats = m_Context.TakeStats();
    m_LastTriangles = stats.triangles;
    return stats;
}

Image Device::Screenshot()
{
    Image image = m_Frame.Read();
    for (Color32& pixel : image.pixels)
        pixel.a = 255;
    return image;
}

}  // namespace engine::gl
