#pragma once

#include "engine/render/gl/Context.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

namespace engine::gl {

// The one program behind every Shader. Light, bend and fog are all worked out for each vertex, which leaves a pixel at
// most a texture to read. Each variant costs the software renderer more than a megabyte, so only what changes the
// work of a pixel, or what a vertex reads, is one: light, sway, hulls and grey are values, whose work comes to nothing
// where they are off.
extern const ProgramSource kSceneProgram;

enum SceneFeature : uint32_t {
    kTextured = 1 << 0,
    kSkinned = 1 << 1,
    kReflecting = 1 << 2,
    kSky = 1 << 3,
    kSkyGradient = 1 << 4,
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
    Vec4 fill{0};           // w: one over its reach
    Color nearFog, farFog;  // opacity is density
    Vec4 fogRanges{0};      // for each, the start and one over the length
    Vec4 wind{0};           // w: phase
    Vec4 skySpread{0};      // x: one over the share of the view that the gradient spans
    Vec4 outline{0};  // x: the widest a hull may be, in metres a metre of depth (metres when orthographic); y: its push
    std::array<Color, kSkyStops> skyStops;

private:
    void TakeDaylight();
    void TakeFogs();
    void TakeFill();
    void TakeSky();
};

uint32_t FeaturesOf(const Material& material);
// The program's values for a material, or for the hull that is its outline.
std::array<Vec4, 6> ValuesOf(const Material& material, bool isHull);

}  // namespace engine::gl
