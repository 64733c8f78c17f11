#pragma once

#include "presentation/compositing/TextureReplacementData.h"

namespace engine {
class Camera;
class Mesh;
}  // namespace engine

namespace grumm {

// Draws textures once while loading, so that they reach the graphics device before play shows them, and can keep them
// loaded.
class TexturePresenter : public Component {
    TYPE(TexturePresenter, Component);

public:
    void Present(const TextureList& textures, bool persistent);
    // One texture a step.
    Routine PresentJob(TextureList textures, bool persistent, ProgressReport onProgress = {});
    static void PresentTextures(std::span<const Ref<Texture>> textures, const Ref<Mesh>& quad,
                                const Ref<Material>& material, Camera& camera, int layer);

    void AddPersistentTexture(const Ref<Texture>& texture);
    void RemovePersistentTexture(const Ref<Texture>& texture);
    // Lets go of a texture and frees its memory on the graphics device; whatever draws it later uploads it again.
    void UnloadTexture(const Ref<Texture>& texture);
    void UnloadTextures(const TextureList& textures);
    void UnloadAllPersistentTextures();

private:
    void OnCreated() override;

    int cameraDepth = 0;
    int cameraLayer = 0;
    Ref<Camera> textureCamera;
    Ref<Mesh> textureQuad;
    Ref<Material> textureMaterial;
    TextureList persistentTextures;  // a Ref is all it takes to keep an asset
};

}  // namespace grumm
