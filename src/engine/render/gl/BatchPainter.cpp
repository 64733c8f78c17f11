/*
 * Draws each 2D batch in one call: it sets the program and its values, uploads the vertices, cuts
 * to the clip's box and binds indices. Begin has to supply the view before Draw, which places the
 * batch relative to the eye. Batches share one vertex layout and its buffers, refilled from one
 * draw to the next, while the indices for plain quads are kept and only grow.
 */
#include "engine/render/gl/BatchPainter.h"

#include "engine/render/MeshData.h"
#include "engine/render/gl/Attributes.h"

#include <bit>

namespace engine::gl {
namespace {

// Each bit stands for the name at the same place in kFeatures, which becomes a 0 or 1 define in
// the shaders.
enum Feature : uint32_t { kSoftClip = 1 << 0 };

constexpr std::array<std::string_view, 1> kFeatures{"SOFT_CLIP"};

// The places in u_Values must match the order in which Prepare fills them. Depth is set to 0 so
// that the near and far planes cut nothing in front of the eye. v_Inside holds the distance to
// each clip edge in units of softness: 5 inside an edge with a softness of 10 gives 0.5, and so
// half the opacity.
constexpr std::string_view kVertex = R"glsl(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;

uniform vec4 u_Values[7];
#define TO_CLIP mat4(u_Values[0], u_Values[1], u_Values[2], u_Values[3])
#define TINT u_Values[4]
#define CLIP_MIN u_Values[5].xy
#define CLIP_MAX u_Values[5].zw
#define SOFTNESS u_Values[6].xy
#define COVERS u_Values[6].z

out vec4 v_Color;
out vec2 v_Uv;
#if SOFT_CLIP
out vec4 v_Inside;
#endif

void main()
{
    gl_Position = TO_CLIP * vec4(a_Position, 1);
    gl_Position.z = 0.0;
    vec4 color = a_Color * TINT;
    v_Color = vec4(color.rgb, COVERS) * color.a;
    v_Uv = a_Uv;
#if SOFT_CLIP
    v_Inside = vec4(a_Position.xy - CLIP_MIN, CLIP_MAX - a_Position.xy) / SOFTNESS.xyxy;
#endif
}
)glsl";

// Grey is a value rather than a variant: a variant costs the software renderer a megabyte, the mix next to nothing.
constexpr std::string_view kFragment = R"glsl(
uniform sampler2D u_Main;
uniform vec4 u_Values[7];
#define GREY u_Values[6].w

in vec4 v_Color;
in vec2 v_Uv;
#if SOFT_CLIP
in vec4 v_Inside;
#endif
out vec4 o_Color;

void main()
{
    o_Color = texture(u_Main, v_Uv) * v_Color;
    o_Color.rgb = mix(o_Color.rgb, vec3(dot(o_Color.rgb, vec3(0.3, 0.59, 0.11))), GREY);
#if SOFT_CLIP
    o_Color *= clamp(min(min(v_Inside.x, v_Inside.y), min(v_Inside.z, v_Inside.w)), 0.0, 1.0);
#endif
}
)glsl";

constexpr ProgramSource kProgram{kFeatures, kVertex, kFragment};
// Stands in for a softness of 0 and for a w of 0 or less, so that neither is divided by.
constexpr float kHardEdge = 1e-4f;

}  // namespace

void BatchPainter::Begin(const Mat4& viewProjection, Vec3 eye, glm::ivec2 targetSize)
{
    m_ViewProjection = viewProjection;
    m_Eye = eye;
    m_TargetSize = targetSize;
}

void BatchPainter::Draw(const Batch2D& batch)
{
    if (batch.vertices.empty())
        return;
    Mat4 relative = batch.transform;
    relative[3] -= Vec4(m_Eye, 0);
    const Mat4 toClip = m_ViewProjection * relative;

    Prepare(batch, toClip);
    UploadVertices(batch.vertices);
    if (batch.clip)
        CutTo(*batch.clip, toClip);
    // The layout bound by UploadVertices also records the index buffer, so the indices are bound
    // after it. The scissor test goes off again, or it would cut the next batch that has no clip.
    m_Context.DrawIndexed(0, BindIndices(batch));
    glDisable(GL_SCISSOR_TEST);
}

void BatchPainter::Rehearse(bool withSoftClips)
{
    // Four equal corners enclose no area, so the programs and buffers get used without a pixel
    // changing.
    const std::array<Vertex2D, 4> speck;
    Draw({.vertices = speck});
    if (withSoftClips)
        Draw({.vertices = speck, .clip = Rect(0, 0, 1, 1), .softness = Vec2(1)});
}

void BatchPainter::Prepare(const Batch2D& batch, const Mat4& toClip)
{
    const bool isSoft = batch.clip && batch.softness != Vec2(0);
    // A batch that adds light writes no opacity, which lets the one Over blend below keep all of
    // what is behind it.
    const bool covers = TraitsOf(batch.shader).blend != ShaderTraits::Blend::Add;
    const Rect clip = batch.clip.value_or(Rect());
    const float grey = batch.shader == Shader::UIGrey ? 1 : 0;
    m_Context.Use(kProgram, isSoft ? kSoftClip : 0u)
        .SetValues(std::array{toClip[0], toClip[1], toClip[2], toClip[3], batch.tint.ToVec4(),
                              Vec4(clip.Min(), clip.Max()), Vec4(glm::max(batch.softness, kHardEdge), covers, grey)});
    m_Context.Bind(0, batch.texture ? *batch.texture : *Texture::White(), {.repeats = batch.repeatsTexture});
    m_Context.SetPipeline(ShaderTraits::Blend::Over, Context::DepthUse::None, Context::Faces::Both);
}

void BatchPainter::CutTo(const Rect& clip, const Mat4& toClip) const
{
    // Starts inside out and grows over all four corners, since a turned batch can have any of them
    // outermost. Clamping to the view makes a clip that lies wholly outside it collapse to no
    // size.
    Vec2 min(1);
    Vec2 max(-1);
    for (const Vec2 corner : {clip.Min(), clip.Max(), Vec2(clip.x, clip.YMax()), Vec2(clip.XMax(), clip.y)}) {
        const Vec4 projected = toClip * Vec4(corner, 0, 1);
        const Vec2 inView = glm::clamp(Vec2(projected) / std::max(projected.w, kHardEdge), -1.0f, 1.0f);
        min = glm::min(min, inView);
        max = glm::max(max, inView);
    }
    // From -1..1 to pixels: on a target 800 wide, -0.5 becomes 200.
    const auto pixelOf = [&](Vec2 inView) { return glm::ivec2(glm::round((inView * 0.5f + 0.5f) * m_TargetSize)); };
    // The box around the corners would give a clip of negative size a positive one, so such a clip
    // is made to cut everything away.
    const glm::ivec2 size = clip.width > 0 && clip.height > 0 ? pixelOf(max) - pixelOf(min) : glm::ivec2(0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(pixelOf(min).x, pixelOf(min).y, size.x, size.y);
}

void BatchPainter::UploadVertices(std::span<const Vertex2D> vertices)
{
    glBindVertexArray(m_Layout.Get());
    Fill(GL_ARRAY_BUFFER, m_Vertices.Get(), vertices);
    PointAt(kPosition, 3, GL_FLOAT, sizeof(Vertex2D), offsetof(Vertex2D, position));
    PointAt(kUv, 2, GL_FLOAT, sizeof(Vertex2D), offsetof(Vertex2D, uv));
    PointAt(kColor, 4, GL_UNSIGNED_BYTE, sizeof(Vertex2D), offsetof(Vertex2D, color));
}

uint32_t BatchPainter::BindIndices(const Batch2D& batch)
{
    if (!batch.indices.empty()) {
        Fill(GL_ELEMENT_ARRAY_BUFFER, m_Indices.Get(), batch.indices);
        return uint32_t(batch.indices.size());
    }
    // Without indices, every four vertices are a quad. The shared list is rounded up to a power of
    // two, so it is seldom rebuilt: 5 quads make room for 8, or 48 indices, of which the first 30
    // are drawn.
    const auto quads = uint32_t(batch.vertices.size() / 4);
    if (quads > m_QuadCapacity) {
        m_QuadCapacity = std::bit_ceil(quads);
        MeshData all;
        for (uint32_t quad = 0; quad < m_QuadCapacity; ++quad)
            all.AddQuad(quad * 4);
        Fill<uint32_t>(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndices.Get(), all.subMeshes[0], GL_STATIC_DRAW);
    }
    // A batch with indices of its own may have left its buffer in the layout.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndices.Get());
    return quads * 6;
}

}  // namespace engine::gl
