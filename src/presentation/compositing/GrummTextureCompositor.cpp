/*
 * Loads the layers of a texture from the themed resources and bakes them into one target, in small
 * steps that spread the work over many frames. Each job is a routine in a queue, and OnFrame steps
 * the front one. A job rests, loads a layer at a time, draws each texture once by itself, renders
 * the composite in segments and then releases the layers' textures. OnFirstFrame has to run before
 * a job starts to draw, since it makes the quad and the camera that the jobs share.
 */
#include "presentation/compositing/GrummTextureCompositor.h"

#include "bundles/resman/ResMan.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"

namespace grumm {

namespace {

constexpr int kCompositingLayer = 18;
constexpr int kRestFrames = 4;

Routine Rest(int frames)
{
    for (int frame = 0; frame < frames; ++frame)
        co_yield Wait::Frame();
}

}  // namespace

DESCRIBE(GrummTextureCompositeData::Layer)
{
    FIELD(texturePath);
    FIELD(UVOffset);
    FIELD(UVScale);
    FIELD(material);
}

DESCRIBE(GrummTextureCompositeData)
{
    FIELD(layers);
    FIELD(targetTexture);
    FIELD(targetWidth);
    FIELD(targetHeight);
}

DESCRIBE(GrummTextureCompositor)
{
    FIELD(test2048Sample);
    FIELD(test1024DestinationTexture);
    FIELD(testContinuousApply);
    FIELD(testYeilds);
}

TextureCompositeData::Layer GrummTextureCompositeData::Layer::CreateAndLoad(const Context& themeContext) const
{
    TextureCompositeData::Layer layer = CreateLoadLater();
    // If this stays null, DrawComposite logs the layer and leaves it out.
    layer.texture = ResMan::Instance()->TryLoadObjectWithContext<Texture>(themeContext, texturePath);
    return layer;
}

TextureCompositeData GrummTextureCompositeData::CreateAndLoad(const Context& themeContext) const
{
    TextureCompositeData loaded;
    CreateAndLoadJob(themeContext, [&](TextureCompositeData data) { loaded = std::move(data); }).Finish();
    return loaded;
}

Routine GrummTextureCompositeData::CreateAndLoadJob(Context themeContext,
                                                    std::function<void(TextureCompositeData)> onDataReady) const
{
    TextureCompositeData data;
    // A wait follows each layer, so three layers mean three waits before the data is handed over.
    // Without layers there is no wait, and an empty composite is delivered.
    for (size_t i = 0; i < layers.size(); ++i) {
        data.layers.push_back(layers[i].CreateAndLoad(themeContext));
        co_yield Wait::Frame();
    }
    onDataReady(std::move(data));
}

std::optional<std::string> GrummTextureCompositeData::FindFirstMissingTexture(const Context& themeContext) const
{
    for (const Layer& layer : layers) {
        if (!ResMan::Instance()->HasFile(themeContext, layer.texturePath))
            return layer.texturePath;
    }
    return std::nullopt;
}

void GrummTextureCompositeData::RunValidation()
{
    if (!targetTexture)
        throw ValidationException("Expected a targetTexture to be set to put the composite.", GetObject());
    if (targetTexture.As<RenderTarget>()) {
        throw ValidationException("Expected Target Texture to be set to 'Read/write' in texture's import settings",
                                  targetTexture);
    }
}

void GrummTextureCompositor::OnFirstFrame()
{
    orthoCam = SceneObject::Create("Texture Compositor Camera", GetTransform())->AddComponent<Camera>();
    orthoCam->SetDepth(-10);
    // Kept disabled, so that it draws only when Photographer calls Render.
    orthoCam->SetEnabled(false);
    TextureCompositor::SetupOrthoCamera(*orthoCam, kCompositingLayer);
    quad = TextureCompositor::CreateQuadMesh();
}

void GrummTextureCompositor::AddTextureCompositeToQueue(const Context& context,
                                                        const Ref<GrummTextureCompositeData>& data)
{
    jobQueue.push_back(CompositeTexture(context, data, kRestFrames));
}

bool GrummTextureCompositor::UpdateJobQueue()
{
    // Step answers false once the routine has ended, and the job leaves the queue in that same
    // call. Testing HasJobs first keeps front() off an empty queue.
    if (HasJobs() && !jobQueue.front().Step())
        jobQueue.pop_front();
    return HasJobs();
}

void GrummTextureCompositor::FinishAllJobsNow()
{
    while (UpdateJobQueue()) {
    }
}

Routine GrummTextureCompositor::CompositeTexture(Context context, Ref<GrummTextureCompositeData> data, int frameDelay)
{
    TextureCompositeData loaded;
    Routine loading = data->CreateAndLoadJob(context, [&](TextureCompositeData ready) { loaded = std::move(ready); });
    Routine rest = Rest(frameDelay);
    co_yield rest;
    // One step loads one layer, then a rest of 1 + 4 = 5 frames follows. The step that ends the
    // routine fills `loaded`, which is empty until then.
    while (loading.Step()) {
        rest = Rest(1 + kRestFrames);
        co_yield rest;
    }

    // Drawing each texture alone, kRestFrames apart, spreads their first use over several frames,
    // ahead of the composite that needs them all together.
    const Ref<Material> material = CreateAsset<Material>(Shader::Diffuse);
    for (const TextureCompositeData::Layer& layer : loaded.layers) {
        TextureCompositor::PresentTexture(layer.texture, quad, kCompositingLayer, nullptr, material);
        rest = Rest(kRestFrames);
        co_yield rest;
    }

    // Noted now, because `loaded` is moved into the job below.
    std::vector<Ref<Texture>> layerTextures;
    for (const TextureCompositeData::Layer& layer : loaded.layers)
        layerTextures.push_back(layer.texture);
    const int longest = test1024DestinationTexture ? 1024 : Image::kMaxSide;
    // Without the test flags a tile is 64 pixels across and has four frames of waiting, so a
    // target of 512 by 512 takes 8 * 8 = 64 tiles. With test2048Sample one tile covers such a
    // target.
    const TextureCompositor::Segments segments{test2048Sample ? 2048 : 64, testYeilds ? 2 : 4, testContinuousApply};
    Routine compositing = TextureCompositor::RenderToTextureJob(
        std::move(loaded), quad, kCompositingLayer, std::min(data->targetWidth, longest),
        std::min(data->targetHeight, longest), data->targetTexture, segments, orthoCam);
    co_yield compositing;
    Destroy(material);
    // Only the target is to stay in memory; a layer that is drawn again elsewhere is brought back then.
    for (const Ref<Texture>& texture : layerTextures)
        if (texture)
            texture->ReleaseFromDevice();
}

}  // namespace grumm
