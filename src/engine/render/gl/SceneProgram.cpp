/*
 * Holds the shaders that draw the scene and works out what they read. ViewBlock gathers what is
 * the same for a whole camera: its axes, wind, light, fogs and sky. FeaturesOf and ValuesOf turn a
 * material into the switches that pick a shader variant and the six vectors it reads as u_Values.
 * The layouts on both sides are tied by position alone, so a change to the block or the vectors
 * here needs the same change in the shader text.
 */
#include "engine/render/gl/SceneProgram.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace engine::gl {
namespace {

constexpr float kMetresPerOutline = 0.02f;
// Stands in for a camera's widest outline where it sets none, so that the shader's min() picks the
// material's own width.
constexpr float kUnlimited = 1e6f;
constexpr float kSheen = 0.3f;
// At 0.3 a second, one gust comes round about every 3.3 seconds.
constexpr double kGustsPerSecond = 0.3;

// The shaders below test these names with #if, so the spelling has to match.
constexpr std::array<std::string_view, 5> kFeatures{"TEXTURED", "SKINNED", "REFLECTING", "SKY", "SKY_GRADIENT"};

// Positions are relative to the eye, so their length is the distance used for fog and shine. A
// pose is three rows, hence the vector on the left of each product; bone 2 reads u_Bones[6] to
// [8], and 192 rows hold 64 bones. Only Project applies the bend: with a start of 20, a point at z
// 30 moves by 10 * 10 = 100 times the size. MeshClusters repeats that sum to tell what shows, so
// both must change together. A zero normal switches the light off. Colours leave multiplied by
// their opacity.
constexpr std::string_view kVertex = R"glsl(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in vec4 a_Bones;
layout(location = 5) in vec4 a_Weights;
layout(location = 6) in vec4 a_Tint;
layout(location = 7) in mat3x4 a_Pose;

layout(std140) uniform View {
    mat4 viewProjection;
    vec4 right, up, forward, bend, towardsSun, sun, sky, ground, rim, fill, nearFog, farFog, fogRanges, wind, skySpread, outline;
    vec4 skyStops[6];
} view;

uniform vec4 u_Values[6];
#define COLOR u_Values[0]
#define ADDED u_Values[1].rgb
#define UV_SCALE u_Values[2].xy
#define UV_OFFSET u_Values[2].zw
#define BEND u_Values[3].x
#define FOG u_Values[3].y
#define IS_SOLID u_Values[3].z
#define COVERS u_Values[3].w
#define SWAY u_Values[4].x
#define REFLECTION u_Values[4].y
#define HULL_WIDTH u_Values[4].z
#define IS_LIT u_Values[5].x

uniform sampler2D u_Second;

out vec4 v_Color;
#if TEXTURED
out vec3 v_Added;
out vec2 v_Uv;
#endif

float Saturate(float value) { return clamp(value, 0.0, 1.0); }

#if SKINNED
uniform vec4 u_Bones[192];

mat3x4 Pose()
{
    ivec4 rows = ivec4(a_Bones * 255.0 + 0.5) * 3;
    vec4 weights = a_Weights / max(dot(a_Weights, vec4(1)), 0.001);
    mat3x4 pose = mat3x4(0);
    for (int i = 0; i < 4; ++i)
        pose += mat3x4(u_Bones[rows[i]], u_Bones[rows[i] + 1], u_Bones[rows[i] + 2]) * weights[i];
    return pose;
}
#else
mat3x4 Pose() { return a_Pose; }
#endif

vec3 Sway(vec3 position, float height)
{
    float gust = 0.7 + 0.3 * sin(view.wind.w + (position.x + position.z) * 0.25);
    return view.wind.xyz * (SWAY * gust * Saturate(height * 0.25));
}

vec4 Project(vec3 position)
{
    vec2 beyond = max(abs(position.z) - view.bend.zw, 0.0);
    return view.viewProjection * vec4(position.xy + view.bend.xy * beyond * beyond * BEND, position.z, 1);
}

// A hull's width is in metres until it would look wider than the camera's widest outline. A camera that keeps its
// outlines thin shows things large, where a fold of the hull, in a hollow or at a point, would show across the thing
// it rims: it pushes its hulls away from the eye by twice their width, behind such folds.
vec3 Hull(vec3 position, vec3 normal)
{
    float depth = mix(dot(position, view.forward.xyz), 1.0, view.forward.w);
    float width = min(HULL_WIDTH, view.outline.x * max(depth, 0.0));
    vec3 away = mix(position / max(length(position), 1e-6), view.forward.xyz, view.forward.w);
    return position + (normal + view.outline.y * away) * width;
}

// The sun wraps a little round the edge of its shadow, which keeps chunky shapes soft.
vec3 Daylight(vec3 normal)
{
    return mix(view.ground.rgb, view.sky.rgb, normal.y * 0.5 + 0.5) +
           view.sun.rgb * Saturate(dot(normal, view.towardsSun.xyz) * 0.85 + 0.15);
}

// The eye's fill, on the faces that turn up towards it. Level ground, seen at a slant, gets next to none of it.
vec3 Fill(vec3 normal, vec3 sight, float range)
{
    float facing = Saturate(-dot(normal, sight));
    return view.fill.rgb * (facing * facing * Saturate(normal.y) * Saturate(2.0 - 2.0 * range * view.fill.w));
}

// Level ground is always seen at a slant, and gets next to no rim.
vec3 Shine(vec3 normal, vec3 sight)
{
    float facing = dot(normal, sight);
    float edge = Saturate(1.0 + facing);
    float glint = Saturate(dot(sight - 2.0 * facing * normal, view.towardsSun.xyz));
    glint *= glint;
    glint *= glint;
    return view.rim.rgb * (edge * edge * edge * (1.0 - 0.9 * normal.y * normal.y)) +
           view.sun.rgb * (glint * glint * view.towardsSun.w);
}

// How far down the sky's gradient a height of the view (-1 to 1) lies.
float SkyTime(float height) { return Saturate((0.5 - 0.5 * height) * view.skySpread.x); }

vec3 SkyBehind(vec4 clip)
{
    float stop = SkyTime(clip.y / max(clip.w, 0.001)) * 5.0;
    vec3 color = view.skyStops[0].rgb;
    for (int i = 1; i < 6; ++i)
        color = mix(color, view.skyStops[i].rgb, Saturate(stop - float(i - 1)));
    return color;
}

// The light of both fogs, and how much of the thing behind them is left.
vec4 Fogs(float range, vec4 clip)
{
    vec2 along = clamp((range - view.fogRanges.xz) * view.fogRanges.yw, 0.0, 1.0);
    float near = along.x * view.nearFog.a * FOG;
    float far = along.y * view.farFog.a * FOG;
    vec3 farColor = mix(view.farFog.rgb, SkyBehind(clip), along.y);
    return vec4(mix(view.nearFog.rgb * near, farColor, far), (1.0 - near) * (1.0 - far));
}

void Finish(vec3 color, vec3 added, float opacity)
{
#if TEXTURED
    v_Color = vec4(color, COVERS) * opacity;
    v_Added = added * opacity;
    v_Uv = a_Uv * UV_SCALE + UV_OFFSET;
#else
    v_Color = vec4(color + added, COVERS) * opacity;
#endif
}

#if SKY
void main()
{
    gl_Position = vec4(a_Uv * 2.0 - 1.0, 1, 1);
    vec3 color = a_Color.rgb * COLOR.rgb;
#if SKY_GRADIENT
    color *= textureLod(u_Second, vec2(0.5, 1.0 - SkyTime(gl_Position.y)), 0.0).rgb;
#endif
    Finish(color, ADDED, 1.0);
}
#else
void main()
{
    mat3x4 pose = Pose();
    vec3 position = vec4(a_Position, 1) * pose;
    vec3 normal = vec4(a_Normal, 0) * pose;
    float normalSize = dot(normal, normal);
    normal *= inversesqrt(max(normalSize, 1e-20));
    // Nothing sways but foliage, and only a hull has a width.
    position += Sway(position, position.y - pose[1].w);
    if (HULL_WIDTH > 0.0)
        position = Hull(position, normal);
    vec4 color = HULL_WIDTH > 0.0 ? COLOR : a_Color * a_Tint * COLOR;
    gl_Position = Project(position);

    float range = length(position);
    vec3 added = ADDED;
    float isLit = step(1e-20, normalSize) * IS_LIT;
    vec3 sight = mix(position / max(range, 1e-6), view.forward.xyz, view.forward.w);
    added += Shine(normal, sight) * (color.rgb * 0.5 + 0.5) * isLit;
    color.rgb *= mix(vec3(1), Daylight(normal) + Fill(normal, sight, range), isLit);
#if REFLECTING
    vec2 onBall = vec2(dot(normal, view.right.xyz), dot(normal, view.up.xyz)) * 0.48 + 0.5;
    added += textureLod(u_Second, onBall, 0.0).rgb * REFLECTION;
    color.rgb *= 1.0 - 0.5 * REFLECTION;
#endif
    vec4 fogs = Fogs(range, gl_Position);
    Finish(color.rgb * fogs.a, added * fogs.a + fogs.rgb * COVERS, max(color.a, IS_SOLID));
}
#endif
)glsl";

// The added light is scaled by the texel's alpha, so it shows only where the texture covers, and
// it leaves the alpha alone. Without a texture the vertex shader has already summed it into
// v_Color. Grey is taken last, from the finished colour.
constexpr std::string_view kFragment = R"glsl(
uniform vec4 u_Values[6];
#define IS_GREY u_Values[5].y

in vec4 v_Color;
out vec4 o_Color;
#if TEXTURED
uniform sampler2D u_Main;
in vec3 v_Added;
in vec2 v_Uv;
#endif

void main()
{
#if TEXTURED
    vec4 texel = texture(u_Main, v_Uv);
    o_Color = texel * v_Color + vec4(v_Added * texel.a, 0);
#else
    o_Color = v_Color;
#endif
    o_Color.rgb = IS_GREY > 0.5 ? vec3(dot(o_Color.rgb, vec3(0.3, 0.59, 0.11))) : o_Color.rgb;
}
)glsl";

// Gives the start and one over the length, so the shader needs no division: a fog from 20 to 70
// gives 20 and 0.02, and a distance of 45 lies (45 - 20) * 0.02 = 0.5 along it. A fog that ends at
// or before its start gets 0 and never sets in.
Vec2 RangeOf(const Fog& fog)
{
    return {fog.start, fog.end > fog.start ? 1 / (fog.end - fog.start) : 0};
}

// The gusts belong to places in the world, but the shader knows places only relative to the camera.
float WindPhase(Vec3 eye)
{
    // Summed in double and cut to within one turn before it becomes a float, since a long running
    // time would leave a float too coarse for a smooth sway. Whole turns don't change the sine.
    // The 0.25 must equal the one in the shader's Sway, so that the eye's share and the point's
    // add up to a place in the world.
    constexpr double kTurn = 2 * double(kPi);
    return float(std::fmod(Time::PreciseNow() * kGustsPerSecond * kTurn + (double(eye.x) + eye.z) * 0.25, kTurn));
}

}  // namespace

const ProgramSource kSceneProgram{kFeatures, kVertex, kFragment};

ViewBlock::ViewBlock(const Camera& camera) : viewProjection(camera.RelativeViewProjection())
{
    const Transform& eye = camera.GetTransform();
    right = {eye.Right(), 0};
    up = {eye.Up(), 0};
    // The last number is 1 for an orthographic camera. The shader mixes by it, taking the forward
    // axis as the line of sight instead of the direction from the eye to the point.
    forward = {eye.Forward(), camera.IsOrthographic()};
    wind = {Vec3(ShaderGlobals::Values().GetVector("WindDisplacement")), WindPhase(eye.Position())};
    const float widest = camera.WidestOutline() > 0 ? camera.WidestOutline() : kUnlimited;
    // 2 / Projection()[1][1] is the height seen at a depth of 1 in a perspective view, so the
    // widest outline is a share of the picture's height. With 2 there and a widest of 0.01, a hull
    // 5 deep is at most 0.05 wide. The second number is how many widths a hull is pushed away from
    // the eye.
    outline = {widest * 2 / camera.Projection()[1][1], camera.WidestOutline() > 0 ? 2 : 0, 0, 0};
    TakeDaylight();
    if (camera.HasAtmosphere()) {
        const Bend world = Atmosphere::GetBend();
        bend = {world.size * Bend::kScale, world.start};
        TakeFogs();
        TakeFill();
    }
    // Has to come after TakeFogs, as the sky's stops fall back to farFog.
    TakeSky();
}

void ViewBlock::TakeDaylight()
{
    const Daylight light = Atmosphere::GetDaylight();
    // The last number scales the sun's glint; 0 turns it off.
    towardsSun = {Normalized(light.towardsSun), ShaderGlobals::IsKeywordEnabled("CW_HIGH_QUALITY") ? kSheen : 0};
    sun = light.sun;
    sky = light.sky;
    ground = light.ground;
    rim = light.rim;
}

// Only the world's view is filled from the eye, as only it is fogged.
void ViewBlock::TakeFill()
{
    const Daylight light = Atmosphere::GetDaylight();
    // The shader fades the fill by 2 - 2 * range / reach: with a reach of 20 it is full up to 10,
    // half at 15 and gone at 20. A reach of 0 would divide by zero, so the fill is then left as it
    // was.
    if (light.fillReach > 0)
        fill = {light.fill.r, light.fill.g, light.fill.b, 1 / light.fillReach};
}

void ViewBlock::TakeFogs()
{
    // The switch governs the near fog only; the far fog is taken either way.
    const Fog near = Atmosphere::IsFogEnabled() ? Atmosphere::GetFog() : Fog();
    const Fog far = Atmosphere::GetFarFog();
    // The density travels as the colour's alpha. It is clamped because the shader takes 1 minus it
    // as what is left of the thing behind, which must not go below 0.
    nearFog = near.color.WithAlpha(Clamp01(near.density));
    farFog = far.color.WithAlpha(Clamp01(far.density));
    fogRanges = {RangeOf(near), RangeOf(far)};
}

void ViewBlock::TakeSky()
{
    const ShaderValues& globals = ShaderGlobals::Values();
    // The floor of 0.01 keeps a scale of 0 from dividing by zero. A scale of 0.5 gives 2, which
    // runs through the whole gradient in the upper half of the view.
    skySpread.x = 1 / std::max(globals.GetFloat("CW_GLOBAL_FOGGRADIENT_SCALE", 1), 0.01f);
    const Ref<Texture> gradient = globals.GetTexture("CW_GLOBAL_FOGGRADIENT_TEXTURE");
    for (int stop = 0; stop < kSkyStops; ++stop) {
        // Stop 0 is the top of the sky and reads the gradient's last row, the final stop reads row
        // 0. The shader counts on six stops.
        const float height = 1 - float(stop) / (kSkyStops - 1);
        skyStops[stop] = gradient ? gradient->GetPixel(0, RoundToInt(height * float(gradient->Height() - 1))) : farFog;
    }
}

uint32_t FeaturesOf(const Material& material)
{
    const Material::Look& look = material.GetLook();
    const uint32_t common = look.texture ? kTextured : 0u;
    switch (material.GetShader()) {
    case Shader::Reflective: return look.reflected ? common | kReflecting : common;
    // A texture one pixel wide is taken as a gradient, looked up by height on screen through
    // u_Second. kTextured is left out then, or the same texture would also be laid on by its
    // coordinates.
    case Shader::Sky: return look.texture && look.texture->Width() == 1 ? kSky | kSkyGradient : common | kSky;
    default: return common;
    }
}

// The order is that of the u_Values names in the vertex shader, and ScenePass::CanLeaveOut reads
// the bend and sway by index too.
std::array<Vec4, 6> ValuesOf(const Material& material, bool isHull)
{
    using enum ShaderTraits::Blend;
    const Material::Look& look = material.GetLook();
    const Shader shader = material.GetShader();
    const ShaderTraits& traits = TraitsOf(shader);
    // Flat shaders take neither bend nor fog, whatever the look says.
    const Vec2 bendAndFog = traits.isFlat ? Vec2(0) : Vec2(look.bend, look.fog);
    // A hull is one flat colour, pushed out along the normals.
    const float sway = !isHull && shader == Shader::Foliage ? look.sway : 0;
    const float isLit = !isHull && traits.isLit ? 1 : 0;
    const float isGrey = !isHull && shader == Shader::UIGrey ? 1 : 0;
    // A hull's width above 0 is what tells the shader it draws a hull: an outline of 1.5 becomes
    // 0.03 metres, and the vertex colours and tint are then ignored. For things it is 0. A Solid
    // blend sets IS_SOLID, which lifts the opacity to 1 whatever the colour's alpha, and Add
    // clears COVERS, so its output has no alpha.
    return {(isHull ? look.outlineColor : look.color).ToVec4(),
            look.added.ToVec4(),
            look.uvScaleAndOffset,
            Vec4(bendAndFog, traits.blend == Solid, traits.blend != Add),
            Vec4(sway, look.reflection, isHull ? look.outline * kMetresPerOutline : 0, 0),
            Vec4(isLit, isGrey, 0, 0)};
}

}  // namespace engine::gl
