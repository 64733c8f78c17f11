#pragma once

#include "engine/render/gl/Context.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace engine::gl {

// The one program behind every Shader. Light, bend and fog are all worked out for each vertex, which leaves a pixel at
// most a texture to read.
extern const ProgramSource kSceneProgram;

enum SceneFeature : uint32_t {
    kLit = 1 << 0,
    kTextured = 1 << 1,
    kSkinned = 1 << 2,
    kSwaying = 1 << 3,
    kReflecting = 1 << 4,
    kHull = 1 << 5,
    kSky = 1 << 6,
    kSkyGradient = 1 << 7,
    kGrey = 1 << 8,
};

// The program's View block: what is the same for all that a camera draws.
struct ViewBlock {
    static constexpr int kSkyStops = 6;

    explicit ViewBlock(const Camera& camera);

    Mat4 viewProjection;
    Vec4 right{0};
    Vec4 up{0};
    Vec4 forward{0};     // w: 1 when orthographic
    Vec4 bend{0};        // sizes, starts
    Vec4 towardsSun{0};  // w: strength of the sheen
    Color sun, sky, ground, rim;
    Color nearFog, farFog;  // opacity is density
    Vec4 fogRanges{0};      // for each, the start and one over the length
    Vec4 wind{0};           // w: phase
    Vec4 skySpread{0};      // x: one over the share of the view that the gradient spans
    std::array<Color, kSkyStops> skyStops;

private:
    void TakeDaylight();
    void TakeFogs();
    void TakeSky();
};

uint32_t FeaturesOf(const Material& material);
// The program's values for a material, or for the hull that is its outline.
std::array<Vec4, 5> ValuesOf(const Material& material, bool isHull);

}  // namespace engine::gl
