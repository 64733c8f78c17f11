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
    // These only let go: a texture that something still draws stays, and the rest go with the other unused assets.
    void UnloadTexture(const Ref<Texture>& texture) { RemovePersistentTexture(texture); }
    void UnloadTextures(const TextureList& textures);
    void UnloadAllPersistentTextures() { persistentTextures.clear(); }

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
