/*
 * Passes the public drawing calls on to the current FrameDrawing, which holds the state behind
 * them. Requests for loose meshes, warm-ups and uploads are dropped without a surface, so that no
 * work piles up for a device that is not there.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Host.h"
#include "engine/render/FrameDrawing.h"
#include "engine/render/Surface.h"

namespace engine {

bool Graphics::IsAvailable()
{
    return Host::Find<Surface>() != nullptr;
}

void Graphics::DrawMesh(const Ref<Mesh>& mesh, const Mat4& localToWorld, const Ref<Material>& material, int layer,
                        int subMesh)
{
    if (IsAvailable())
        FrameDrawing::Current().m_LooseMeshes.push_back({mesh, localToWorld, material, layer, subMesh});
}

Event<Painter&>& Graphics::Overlay()
{
    return FrameDrawing::Current().m_Overlay;
}

void Graphics::WarmUp()
{
    if (IsAvailable())
        FrameDrawing::Current().WarmUp();
}

void Graphics::WarmUpOverFrames(int materialsAFrame)
{
    if (IsAvailable())
        FrameDrawing::Current().WarmUpOverFrames(materialsAFrame);
}

void Graphics::ExpectSoftClips()
{
    // Needs no surface, as it only sets a flag that is read when a warm-up runs.
    FrameDrawing::Current().ExpectSoftClips();
}

void Graphics::UploadOverFrames(const Ref<Texture>& texture, int rowsAFrame)
{
    if (IsAvailable() && texture)
        FrameDrawing::Current().UploadOverFrames(*texture, rowsAFrame);
}

void Graphics::CancelUpload(const Ref<Texture>& texture)
{
    if (IsAvailable() && texture)
        FrameDrawing::Current().CancelUpload(*texture);
}

void Graphics::SetScreenSkipped(bool skipped)
{
    FrameDrawing::Current().m_IsScreenSkipped = skipped;
}

Image Graphics::Screenshot()
{
    return FrameDrawing::Current().Screenshot();
}

RenderStats Graphics::Stats()
{
    // DrawFrame sets this after its last camera, so a call during a frame gets the numbers of the
    // one before.
    return FrameDrawing::Current().m_LastStats;
}

}  // namespace engine
