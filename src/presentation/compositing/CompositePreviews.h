#pragma once

#include "presentation/compositing/GrummTextureCompositor.h"

namespace grumm {

// What the two authoring aids below share: a composite shown at their object while authoring, in an outline.
class CompositePreview : public Component {
    TYPE(CompositePreview, Component);

public:
    static constexpr int kMaxLayers = 20;

protected:
    void DrawPreview(const TextureCompositeData& data);
    // All at once.
    void Composite(const TextureCompositeData& data, int width, int height, const Ref<Texture>& target);

    int cameraLayer = 31;
    Ref<Mesh> quad;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void DrawOutline();

    MaterialPool materialPool{0};
};

// Tries the compositor on textures that are given directly.
class TextureCompositorTester : public CompositePreview {
    TYPE(TextureCompositorTester, CompositePreview);

public:
    void CompositeTexture();
    Ref<Camera> CreateCamera();

    TextureCompositeData data;
    Vec2 resolution{512};
    Ref<Texture> targetTexture;
    bool autoComposite = false;

private:
    void OnFrame() override;
};

// Shows the GrummTextureCompositeData of its own object.
class GrummTextureCompositeVisualiser : public CompositePreview {
    TYPE(GrummTextureCompositeVisualiser, CompositePreview);

public:
    void RenderToTexture();
    void RenderToRenderTexture();

    Context visualiseThemeContext;
    bool autoUpdateTexture = false;
    Ref<RenderTarget> targetRenderTexture;

private:
    void OnFrame() override;
    TextureCompositeData LoadLayers() const;
};

}  // namespace grumm
