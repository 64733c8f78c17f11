/*
 * Draws a stack of texture layers at an object in the editor, and bakes the same stack into a
 * texture on request or on each frame. The base class owns the quad and the pool of materials,
 * while the derived classes supply the layers, either from their own fields or loaded through the
 * GrummTextureCompositeData beside them. Preview and bake both go through TextureCompositor, so
 * they share its rules for the order and placement of layers.
 */
#include "presentation/compositing/CompositePreviews.h"

#include "engine/device/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"

namespace grumm {

DESCRIBE(CompositePreview)
{
    FIELD(cameraLayer);
}

DESCRIBE(TextureCompositorTester)
{
    FIELD(data);
    FIELD(resolution);
    FIELD(targetTexture);
    FIELD(autoComposite);
}

DESCRIBE(GrummTextureCompositeVisualiser)
{
    FIELD(visualiseThemeContext);
    FIELD(autoUpdateTexture);
    FIELD(targetRenderTexture);
}

void CompositePreview::OnCreated()
{
    quad = TextureCompositor::CreateQuadMesh();
    materialPool.SetSize(kMaxLayers);
    DebugLines::Gizmos().Subscribe(this, &CompositePreview::DrawOutline);
}

void CompositePreview::OnDestroyed()
{
    Destroy(quad);
    materialPool.Dispose();
}

void CompositePreview::DrawOutline()
{
    const Mat4& pose = GetTransform().LocalToWorld();
    DebugLines::WireBox(Bounds::FromMinMax(kZero, Vec3(1)), pose, Color::White().WithAlpha(0.1f));
    DebugLines::WireBox(Bounds::FromMinMax(kZero, Vec3(1, 1, 0)), pose, Color::White().WithAlpha(0.3f));
}

void CompositePreview::DrawPreview(const TextureCompositeData& data)
{
    // The pool is kept between frames, so last frame's materials must go back before this frame
    // takes its own. A layer for which the pool gives none is not drawn.
    materialPool.ReturnAllMaterialsToPool();
    TextureCompositor::DrawComposite(data, GetTransform().LocalToWorld(), materialPool, quad, 0);
}

void CompositePreview::Composite(const TextureCompositeData& data, int width, int height, const Ref<Texture>& target)
{
    TextureCompositor::RenderToTextureJob(data, quad, cameraLayer, width, height, target).Finish();
}

void TextureCompositorTester::OnFrame()
{
    if (Application::IsEditor())
        DrawPreview(data);
    // Unlike the preview, this is not confined to the editor, and it runs the whole bake within
    // the frame.
    if (autoComposite)
        CompositeTexture();
}

void TextureCompositorTester::CompositeTexture()
{
    Composite(data, TruncateToInt(resolution.x), TruncateToInt(resolution.y), targetTexture);
}

Ref<Camera> TextureCompositorTester::CreateCamera()
{
    const Ref<SceneObject> holder = SceneObject::Create("Compositor Camera", GetTransform());
    // The quad spans 0 to 1 on both axes, so this is its middle.
    holder->GetTransform().SetLocalPosition({0.5f, 0.5f, 0});
    return holder->AddComponent<Camera>();
}

TextureCompositeData GrummTextureCompositeVisualiser::LoadLayers() const
{
    return GetComponent<GrummTextureCompositeData>()->CreateAndLoad(visualiseThemeContext);
}

void GrummTextureCompositeVisualiser::OnFrame()
{
    if (!Application::IsEditor())
        return;
    // The layers are loaded again each frame, so a changed path or context shows at once.
    DrawPreview(LoadLayers());
    if (autoUpdateTexture)
        RenderToTexture();
}

void GrummTextureCompositeVisualiser::RenderToTexture()
{
    const Ref<GrummTextureCompositeData> data = GetComponent<GrummTextureCompositeData>();
    Composite(LoadLayers(), data->targetWidth, data->targetHeight, data->targetTexture);
}

void GrummTextureCompositeVisualiser::RenderToRenderTexture()
{
    TextureCompositor::RenderToTexture(LoadLayers(), quad, cameraLayer, targetRenderTexture);
}

}  // namespace grumm
