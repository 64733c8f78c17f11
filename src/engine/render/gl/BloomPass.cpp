#include "engine/render/gl/BloomPass.h"

namespace engine::gl {
namespace {

enum Variant : uint32_t { kGather = 0, kAdd = 1 << 0 };

constexpr int kShrink = 4;
constexpr float kBlurReach = 1.5f;
constexpr std::array<std::string_view, 1> kFeatures{"ADD"};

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
uniform vec4 u_Values[2];
#define REACH u_Values[0].xy
#define NEAR u_Values[0].z
#define FAR u_Values[0].w
#define WEIGHTS u_Values[1].xy
#define SCALE u_Values[1].z
#define FLOOR u_Values[1].w

in vec2 v_Uv;
out vec4 o_Color;

vec3 Pair(vec2 reach) { return texture(u_Main, v_Uv - reach).rgb + texture(u_Main, v_Uv + reach).rgb; }

void main()
{
#if ADD
    o_Color = vec4(texture(u_Main, v_Uv).rgb, 0);
#else
    o_Color = vec4(max((Pair(REACH * NEAR) * WEIGHTS.x + Pair(REACH * FAR) * WEIGHTS.y) * SCALE - FLOOR, 0.0), 0);
#endif
}
)glsl";

constexpr ProgramSource kProgram{kFeatures, kVertex, kFragment};

}  // namespace

void BloomPass::Run(Framebuffer& picture, Framebuffer& target, float threshold, float intensity)
{
    const Framebuffer::Format small{.size = glm::max(picture.Size() / kShrink, 1)};
    m_Glow.Reserve(small);
    m_Smeared.Reserve(small);
    // Picking and blurring share one program: each variant costs the software renderer a megabyte.
    const auto blur = [](Vec2 reach, float scale) {
        return Gather{.reach = reach, .near = 0.6f, .far = 1.9f, .weights = {0.32f, 0.18f}, .scale = scale};
    };
    Step(false, picture, m_Glow, {.reach = Vec2(1), .weights = {0.5f, 0}, .floor = threshold});
    Step(false, m_Glow, m_Smeared, blur({kBlurReach, 0}, 1));
    Step(false, m_Smeared, m_Glow, blur({0, kBlurReach}, intensity));
    Step(true, m_Glow, target, {});
}

void BloomPass::Step(bool adds, Framebuffer& from, Framebuffer& to, const Gather& gather)
{
    using enum ShaderTraits::Blend;
    to.BindAsTarget();
    m_Context.Use(kProgram, adds ? kAdd : kGather)
        .SetValues(std::array{Vec4(gather.reach / Vec2(from.Size()), gather.near, gather.far),
                              Vec4(gather.weights, gather.scale, gather.floor)});
    m_Context.SetPipeline(adds ? Add : Solid, Context::DepthUse::None, Context::Faces::Both);
    m_Context.SetSampling(0, {});
    from.BindAsTexture();
    m_Context.DrawCover();
}

}  // namespace engine::gl
