/*
 * Picks out what is brighter than a threshold into a small picture, blurs that into a second one,
 * and adds the result to the target. The three steps go through Step, which turns a Gather into
 * shader values and draws one triangle over the whole target. The order matters, as each step
 * reads what the one before it wrote.
 */
#include "engine/render/gl/BloomPass.h"

namespace engine::gl {
namespace {

enum Variant : uint32_t { kGather = 0, kAdd = 1 << 0 };

constexpr int kShrink = 4;
constexpr float kBlurReach = 1.5f;
constexpr std::array<std::string_view, 1> kFeatures{"ADD"};

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3): one triangle that covers the view,
// with v_Uv running 0 to 1 inside it.
constexpr std::string_view kVertex = R"glsl(
out vec2 v_Uv;

void main()
{
    v_Uv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(v_Uv * 2.0 - 1.0, 0, 1);
}
)glsl";

constexpr std::string_view kFragment = R"glsl(
uniform sampler2D u_Main;
uniform vec4 u_Values[5];
#define ACROSS u_Values[0].xy
#define DOWN u_Values[0].zw
#define NEAR u_Values[1].x
#define FAR u_Values[1].y
#define WEIGHTS u_Values[1].zw
#define SCALE u_Values[2].x
#define FLOOR u_Values[2].y
#define ROWS int(u_Values[2].z)
#define ROW_AT u_Values[3]
#define ROW_WEIGHT u_Values[4]

in vec2 v_Uv;
out vec4 o_Color;

vec3 Pair(vec2 at, vec2 reach) { return texture(u_Main, at - reach).rgb + texture(u_Main, at + reach).rgb; }

vec3 Row(vec2 at) { return Pair(at, ACROSS * NEAR) * WEIGHTS.x + Pair(at, ACROSS * FAR) * WEIGHTS.y; }

void main()
{
#if ADD
    o_Color = vec4(texture(u_Main, v_Uv).rgb, 0);
#else
    vec3 sum = vec3(0);
    for (int row = 0; row < ROWS; ++row)
        sum += Row(v_Uv + DOWN * ROW_AT[row]) * ROW_WEIGHT[row];
    o_Color = vec4(max(sum * SCALE - FLOOR, 0.0), 0);
#endif
}
)glsl";

constexpr ProgramSource kProgram{kFeatures, kVertex, kFragment};

}  // namespace

void BloomPass::Run(Framebuffer& picture, Framebuffer& target, float threshold, float intensity)
{
    // 1920 by 1080 becomes 480 by 270. The max keeps a picture less than 4 pixels wide or high
    // from getting a size of 0.
    const Framebuffer::Format small{.size = glm::max(picture.Size() / kShrink, 1)};
    m_Glow.Reserve(small);
    m_Smeared.Reserve(small);
    // Picking and blurring share one program: each variant costs the software renderer a megabyte. The blur is one
    // step across and down at once, since each step waits for the one before it with all the renderer's threads.
    Step(false, picture, m_Glow, {.across = Vec2(1), .weights = {0.5f, 0}, .floor = threshold});
    // The weights keep brightness even: each is used for a pair, and 2 * (0.32 + 0.18) = 1, both
    // across and down, so intensity alone scales the glow. Samples lie 0.9 and 2.85 pixels from
    // the middle.
    Step(false, m_Glow, m_Smeared,
         {.across = {kBlurReach, 0},
          .down = {0, kBlurReach},
          .near = 0.6f,
          .far = 1.9f,
          .weights = {0.32f, 0.18f},
          .scale = intensity});
    // The adding variant reads none of the Gather's values, so an empty one does. The picture was
    // last read in the first step, which is why it can be the target here.
    Step(true, m_Smeared, target, {});
}

void BloomPass::Step(bool adds, Framebuffer& from, Framebuffer& to, const Gather& gather)
{
    using enum ShaderTraits::Blend;
    const Vec2 texel = Vec2(1) / Vec2(from.Size());
    const bool isOneRow = gather.down == Vec2(0);
    // The shader loops over one row or four; a single row sits in the middle with the whole
    // weight.
    const Vec4 rowsAt = isOneRow ? Vec4(0) : Vec4(-gather.far, -gather.near, gather.near, gather.far);
    const Vec2 weights = gather.weights;
    const Vec4 rowWeights = isOneRow ? Vec4(1, 0, 0, 0) : Vec4(weights.y, weights.x, weights.x, weights.y);
    to.BindAsTarget();
    m_Context.Use(kProgram, adds ? kAdd : kGather)
        .SetValues(std::array{Vec4(gather.across * texel, gather.down * texel),
                              Vec4(gather.near, gather.far, gather.weights),
                              Vec4(gather.scale, gather.floor, isOneRow ? 1 : 4, 0), rowsAt, rowWeights});
    m_Context.SetPipeline(adds ? Add : Solid, Context::DepthUse::None, Context::Faces::Both);
    // This also makes unit 0 the active one, so it comes before the texture is bound.
    m_Context.SetSampling(0, {});
    from.BindAsTexture();
    m_Context.DrawCover();
}

}  // namespace engine::gl
