/*
 * Draws a bound texture over the whole of a target with one small program, and builds mip chains
 * by repeating that draw level by level. MakeMipmaps holds a SavedState around its work, gives
 * every level its storage, then has DrawCopy fill each through the framebuffer m_Level. DrawCopy
 * itself chooses no target, viewport, texture or sampling, so these have to be in place before it
 * is called.
 */
#include "engine/render/gl/Context.h"

#include <GLES3/gl3.h>

namespace engine::gl {
namespace {

// A rectangle of four corners drawn as a fan, with its texture's corners at its own.
constexpr std::string_view kVertex = R"glsl(
out vec2 v_Uv;

const vec2 kCorners[4] = vec2[4](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1));

void main()
{
    v_Uv = kCorners[gl_VertexID];
    gl_Position = vec4(v_Uv * 2.0 - 1.0, 0, 1);
}
)glsl";

constexpr std::string_view kFragment = R"glsl(
uniform sampler2D u_Main;

in vec2 v_Uv;
out vec4 o_Color;

void main()
{
    o_Color = texture(u_Main, v_Uv);
}
)glsl";

constexpr ProgramSource kCopy{{}, kVertex, kFragment};

// What MakeMipmaps changes, and puts back.
class SavedState {
public:
    SavedState()
    {
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_Program);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m_Target);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &m_Layout);
        glGetIntegerv(GL_VIEWPORT, m_Viewport.data());
        for (size_t i = 0; i < kSwitches.size(); ++i)
            m_IsOn[i] = glIsEnabled(kSwitches[i]);
    }

    ~SavedState()
    {
        glUseProgram(GLuint(m_Program));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(m_Target));
        glBindVertexArray(GLuint(m_Layout));
        glViewport(m_Viewport[0], m_Viewport[1], m_Viewport[2], m_Viewport[3]);
        for (size_t i = 0; i < kSwitches.size(); ++i)
            m_IsOn[i] ? glEnable(kSwitches[i]) : glDisable(kSwitches[i]);
    }

    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    // The state of each is kept in m_IsOn at the same place.
    static constexpr std::array<GLenum, 4> kSwitches{GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST};

    GLint m_Program = 0;
    GLint m_Target = 0;
    GLint m_Layout = 0;
    std::array<GLint, 4> m_Viewport{};
    std::array<GLboolean, kSwitches.size()> m_IsOn{};
};

}  // namespace

void Context::DrawCopy()
{
    Use(kCopy);
    SetPipeline(ShaderTraits::Blend::Solid, DepthUse::None, Faces::Both);
    // A scissor rectangle left on by earlier drawing would cut the copy down to its own part of
    // the target.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(m_NoInputs.Get());
    // The fan makes two triangles, of corners 0 1 2 and 0 2 3; the vertex shader finds them by
    // gl_VertexID alone.
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

void Context::MakeMipmaps(glm::ivec2 size, unsigned format)
{
    // Texture and sampler bindings are not part of this, and are put back by hand at the end.
    const SavedState saved;
    GLint unit = 0;
    GLint texture = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    // Sides are halved, rounded down and kept at 1 or more: 10 by 3 gives 5 by 1, 2 by 1 and 1 by
    // 1, so four levels. A texture of 1 by 1 has one level, and both loops below are skipped.
    const auto levelSize = [&](int level) { return glm::max(size >> level, 1); };
    int levels = 1;
    while (levelSize(levels - 1) != glm::ivec2(1))
        ++levels;
    for (int level = 1; level < levels; ++level)
        glTexImage2D(GL_TEXTURE_2D, level, GLint(format), levelSize(level).x, levelSize(level).y, 0,
                     format == GL_R8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    // Each level is drawn from the one above, which alone is sampled while it is drawn.
    glActiveTexture(GL_TEXTURE0);
    // DrawCopy samples unit 0, which may hold another texture when the caller's active unit is a
    // different one.
    GLint first = 0;
    GLint firstSampling = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &first);
    glGetIntegerv(GL_SAMPLER_BINDING, &firstSampling);
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    SetSampling(0, {.isSmooth = true});
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_Level.Get());
    for (int level = 1; level < levels; ++level) {
        // Base and maximum are the same level, so the one being drawn into cannot be sampled too,
        // which OpenGL leaves undefined.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level - 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level - 1);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(texture), level);
        glViewport(0, 0, levelSize(level).x, levelSize(level).y);
        DrawCopy();
    }
    // Detached so that m_Level keeps no hold on a texture that may be deleted later.
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Together with the base of 0 this is OpenGL's default, which opens the whole chain to
    // sampling again.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
    glBindTexture(GL_TEXTURE_2D, GLuint(first));
    glBindSampler(0, GLuint(firstSampling));
    glActiveTexture(GLenum(unit));
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
}

}  // namespace engine::gl
