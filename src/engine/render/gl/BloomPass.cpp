#include "engine/render/gl/BloomPass.h"

namespace engine::gl {
namespace {

enum Variant : uint32_t { kPick = 1 << 0, kBlur = 1 << 1, kAdd = 1 << 2 };

constexpr int kShrink = 4;
constexpr float kBlurReach = 1.5f;
constexpr std::array<std::string_view, 3> kFeatures{"PICK", "BLUR", "ADD"};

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
uniform vec4 u_Values[1];
#define REACH u_Values[0].xy
#define AMOUNT u_Values[0].z

in vec2 v_Uv;
out vec4 o_Color;

vec3 Pair(vec2 reach) { return texture(u_Main, v_Uv - reach).rgb + texture(u_Main, v_Uv + reach).rgb; }

void main()
{
#if PICK
    o_Color = vec4(max(Pair(REACH) * 0.5 - AMOUNT, 0.0), 0);
#elif BLUR
    o_Color = vec4((Pair(REACH * 0.6) * 0.32 + Pair(REACH * 1.9) * 0.18) * AMOUNT, 0);
#else
    o_Color = vec4(texture(u_Main, v_Uv).rgb, 0);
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
    Step(kPick, picture, m_Glow, Vec2(1), threshold);
    Step(kBlur, m_Glow, m_Smeared, {kBlurReach, 0}, 1);
    Step(kBlur, m_Smeared, m_Glow, {0, kBlurReach}, intensity);
    Step(kAdd, m_Glow, target, Vec2(0), 0);
}

// `reach` is in the pixels of `from`.
void BloomPass::Step(uint32_t variant, Framebuffer& from, Framebuffer& to, Vec2 reach, float amount)
{
    using enum ShaderTraits::Blend;
    to.BindAsTarget();
    m_Context.Use(kProgram, variant).SetValues(std::array{Vec4(reach / Vec2(from.Size()), amount, 0)});
    m_Context.SetPipeline(variant == kAdd ? Add : Solid, Context::DepthUse::None, Context::Faces::Both);
    m_Context.SetSampling(0, {});
    from.BindAsTexture();
    m_Context.DrawCover();
}

}  // namespace engine::gl
