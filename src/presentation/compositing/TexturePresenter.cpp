/*
 * Draws each texture on a quad that fills a small off-screen view, and keeps references to those
 * meant to stay loaded. OnCreated builds the quad, material and camera that Present reuses, so it
 * must run first. PresentJob spreads the same work over frames by calling Present with one texture
 * at a time. The persistent list plays no part in the drawing and lasts until its entries are
 * removed or unloaded.
 */
#include "presentation/compositing/TexturePresenter.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"

namespace grumm {

DESCRIBE(TexturePresenter)
{
    FIELD(cameraDepth);
    FIELD(cameraLayer);
}

void TexturePresenter::OnCreated()
{
    textureQuad = CreateAsset<Mesh>(MeshData::Quad());
    textureMaterial = CreateAsset<Material>(Shader::Diffuse);
    textureCamera = SceneObject::Create("Texture Presenter Camera", GetTransform())->AddComponent<Camera>();
    textureCamera->SetDepth(static_cast<float>(cameraDepth));
    // Disabled, the camera draws only when PresentTextures calls Render.
    textureCamera->SetEnabled(false);
    // Any draw uploads the whole texture, and a few pixels cost far less than the screen.
    textureCamera->SetTarget(CreateAsset<RenderTarget>(4, 4));
}

void TexturePresenter::PresentTextures(std::span<const Ref<Texture>> textures, const Ref<Mesh>& quad,
                                       const Ref<Material>& material, Camera& camera, int layer)
{
    camera.SetClearMode(Camera::ClearMode::Color);
    camera.SetBackgroundColor(Color::Green());
    camera.SetCullingMask(LayerMask::Of(layer));
    camera.SetOrthographic(true);

    // Twice the orthographic size is the full height of the view. The scale fills the whole
    // diagonal, so replacing the last column also puts its final element back to 1. That column
    // sets the quad midway between the clip planes: at 1 and 9, z is 5.
    Mat4 fillingView(2 * camera.OrthographicSize());
    fillingView[3] = Vec4(0, 0, (camera.NearClip() + camera.FarClip()) / 2, 1);
    for (const Ref<Texture>& texture : textures) {
        material->SetMainTexture(texture);
        // One material serves every texture, so each draw is rendered before the next texture
        // replaces this one.
        Graphics::DrawMesh(quad, camera.GetTransform().LocalToWorld() * fillingView, material, layer);
        camera.Render();
    }
    material->SetMainTexture(nullptr);
}

void TexturePresenter::Present(const TextureList& textures, bool persistent)
{
    if (persistent) {
        for (const Ref<Texture>& texture : textures)
            AddPersistentTexture(texture);
    }
    PresentTextures(textures, textureQuad, textureMaterial, *textureCamera, cameraLayer);
}

Routine TexturePresenter::PresentJob(TextureList textures, bool persistent, ProgressReport onProgress)
{
    for (size_t i = 0; i < textures.size(); ++i) {
        Present(TextureList(1, textures[i]), persistent);
        if (onProgress)
            onProgress(static_cast<float>(i + 1) / static_cast<float>(textures.size()));
        co_yield Wait::Frame();
    }
}

void TexturePresenter::AddPersistentTexture(const Ref<Texture>& texture)
{
    if (texture && std::ranges::count(persistentTextures, texture) == 0)
        persistentTextures.push_back(texture);
}

void TexturePresenter::RemovePersistentTexture(const Ref<Texture>& texture)
{
    std::erase(persistentTextures, texture);
}

void TexturePresenter::UnloadTexture(const Ref<Texture>& texture)
{
    RemovePersistentTexture(texture);
    if (texture)
        texture->ReleaseFromDevice();
}

void TexturePresenter::UnloadAllPersistentTextures()
{
    // Works on a copy, because UnloadTexture erases from persistentTextures and would upset a loop
    // over the member itself.
    UnloadTextures(TextureList(persistentTextures));
}

void TexturePresenter::UnloadTextures(const TextureList& textures)
{
    for (const Ref<Texture>& texture : textures)
        UnloadTexture(texture);
}

}  // namespace grumm
