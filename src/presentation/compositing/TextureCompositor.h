#pragma once

#include "Prelude.h"
#include "bundles/pools/MaterialPool.h"

namespace engine {
class Camera;
class Mesh;
class RenderTarget;
class Texture;
}  // namespace engine

namespace grumm {

// Textures laid over one another in the unit square, the first at the back.
struct TextureCompositeData {
    RECORD(TextureCompositeData);

    struct Layer {
        RECORD(Layer);

        Vec2 UVOffset{0};  // the lower left corner
        Vec2 UVScale{1};
        Ref<Texture> texture;
        Ref<Material> material;  // drawn with a copy
    };

    std::vector<Layer> layers;
};

// Makes one texture out of layers by photographing them. Where no camera is given, a temporary one is used.
namespace TextureCompositor {

constexpr float kNearClip = 0;
constexpr float kFarClip = 1;

// How a composite is spread over frames.
struct Segments {
    int size = 256;  // pixels a side
    int yields = 4;  // frames between drawing a segment and reading it
    bool applyImmediately = false;
};

// The unit square, with its lower left corner at the origin.
Ref<Mesh> CreateQuadMesh();
void SetupOrthoCamera(Camera& camera, int cameraLayer);
// Queues the layers for the next camera that sees `cameraLayer`.
void DrawComposite(const TextureCompositeData& data, const Mat4& transform, MaterialPool& materials,
                   const Ref<Mesh>& quad, int cameraLayer, float orthoSize = 0.5f, float nearClip = kNearClip,
                   float farClip = kFarClip);
// Draws the texture once, which brings it to the graphics device.
void PresentTexture(const Ref<Texture>& texture, const Ref<Mesh>& quad, int cameraLayer, const Ref<Camera>& camera = {},
                    Ref<Material> material = {});

void RenderToTexture(const TextureCompositeData& data, const Ref<Mesh>& quad, int cameraLayer,
                     const Ref<RenderTarget>& target, const Ref<Camera>& camera = {});
// Composites a segment at a time into `target`, which is resized when it must be.
Routine RenderToTextureJob(TextureCompositeData data, Ref<Mesh> quad, int cameraLayer, int width, int height,
                           Ref<Texture> target, Segments segments = {}, Ref<Camera> camera = {});

}  // namespace TextureCompositor

// Keeps textures loaded for as long as its object lives.
class TextureUsage : public Component {
    TYPE(TextureUsage, Component);

    std::vector<Ref<Texture>> textures;
};

}  // namespace grumm
