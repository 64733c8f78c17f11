/*
 * Compares the engine's own mip maps and its copy pass with what the device holds, byte for byte.
 * The same noise goes into two textures: glGenerateMipmap fills one and Context::MakeMipmaps the
 * other, and ReadLevels fetches both chains. Pipeline state is set to unusual values beforehand
 * and queried afterwards, so a pass that forgets to restore something is caught. The helpers bind
 * textures and framebuffers as they go, so the order of calls matters.
 */
#include "engine/render/PictureTest.h"
#include "engine/render/gl/Context.h"

#include <GLES3/gl3.h>

#include <random>

namespace engine::gl {
namespace {

struct Picture {
    glm::ivec2 size;
    GLenum format;

    // GoogleTest finds this through the argument's type and uses it to print the picture when a
    // case fails.
    friend void PrintTo(const Picture& picture, std::ostream* out)
    {
        *out << picture.size.x << "x" << picture.size.y << (picture.format == GL_R8 ? " R8" : " RGBA8");
    }
};

// The seed is fixed and the generator's output is set by the C++ standard, so the bytes are the
// same on every run. Noise leaves hardly any equal neighbours, so a difference in averaging or
// rounding shows.
std::vector<uint8_t> Noise(size_t count)
{
    std::vector<uint8_t> bytes(count);
    std::mt19937 random(7);
    std::ranges::generate(bytes, [&] { return uint8_t(random() >> 24); });
    return bytes;
}

// Every level of the texture, as the device holds it.
std::vector<std::vector<uint8_t>> ReadLevels(GLuint texture, glm::ivec2 size)
{
    GLuint reader = 0;
    glGenFramebuffers(1, &reader);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, reader);
    std::vector<std::vector<uint8_t>> levels;
    for (int level = 0;; ++level) {
        // Sides halve, rounding down, but stay at least 1: 64x8 goes 32x4, 16x2, 8x1, 4x1, 2x1,
        // 1x1, which makes seven levels. The loop ends at 1x1.
        const glm::ivec2 levelSize = glm::max(size >> level, 1);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        // Four bytes a pixel even for GL_R8, as the read below asks for RGBA whatever the
        // texture's format.
        std::vector<uint8_t>& pixels = levels.emplace_back(size_t(levelSize.x) * levelSize.y * 4);
        glReadPixels(0, 0, levelSize.x, levelSize.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (levelSize == glm::ivec2(1))
            break;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &reader);
    return levels;
}

// Leaves the new texture bound to the active unit, which the callers count on: the calls that make
// mip maps are given no texture name.
GLuint MakeTexture(const Picture& picture, const std::vector<uint8_t>& pixels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed without gaps. At the default alignment of 4 a one-channel row of 45 bytes
    // would be taken as 48, and the upload would run past the end of the vector.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(picture.format), picture.size.x, picture.size.y, 0,
                 picture.format == GL_R8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return texture;
}

using Drawing = PictureTest;

class Mipmaps : public PictureTest, public testing::WithParamInterface<Picture> {};

// The pictures at every quality stay as they were with the device's own mip maps, to the bit.
TEST_P(Mipmaps, AreTheDevicesOwnToTheBitAndLeaveThePipelineAsItWas)
{
    const Picture picture = GetParam();
    const size_t channels = picture.format == GL_R8 ? 1 : 4;
    const std::vector<uint8_t> pixels = Noise(size_t(picture.size.x) * picture.size.y * channels);

    const GLuint theirs = MakeTexture(picture, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);

    // Built before the state below is set, so whatever its construction changes cannot upset the
    // checks.
    Context context;
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glViewport(1, 2, 3, 4);
    glEnable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    // A unit other than the first, so that a pass which switches to unit 0 and stays there is
    // noticed.
    glActiveTexture(GL_TEXTURE1);
    const GLuint ours = MakeTexture(picture, pixels);
    context.MakeMipmaps(picture.size, picture.format);

    GLint value = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &value);
    EXPECT_EQ(GLuint(value), target);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(glIsEnabled(GL_BLEND) && glIsEnabled(GL_SCISSOR_TEST) && !glIsEnabled(GL_DEPTH_TEST));
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(GLuint(value), ours);
    // 0 and 1000 are OpenGL's defaults. A range left narrowed to one level would keep later
    // drawing from using the rest.
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &value);
    EXPECT_EQ(value, 0);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &value);
    EXPECT_EQ(value, 1000);

    glDisable(GL_SCISSOR_TEST);
    const std::vector<std::vector<uint8_t>> expected = ReadLevels(theirs, picture.size);
    const std::vector<std::vector<uint8_t>> made = ReadLevels(ours, picture.size);
    ASSERT_EQ(made.size(), expected.size());
    // Compared inside EXPECT_TRUE, so a failure names the level instead of printing whole arrays
    // of bytes.
    for (size_t level = 0; level < made.size(); ++level)
        EXPECT_TRUE(made[level] == expected[level]) << "level " << level;
    glDeleteFramebuffers(1, &target);
    glDeleteTextures(1, &theirs);
    glDeleteTextures(1, &ours);
}

// The frame goes to the window so.
TEST_F(Drawing, ACopyThroughPointSamplingIsPixelForPixel)
{
    const Picture picture{{53, 97}, GL_RGBA8};
    const GLuint from = MakeTexture(picture, Noise(size_t(picture.size.x) * picture.size.y * 4));
    GLuint to = 0;
    glGenTextures(1, &to);
    glBindTexture(GL_TEXTURE_2D, to);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.size.x, picture.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, to, 0);
    // The viewport is exactly the picture's size, so a fragment's centre falls on the centre of
    // one texel.
    glViewport(0, 0, picture.size.x, picture.size.y);

    Context context;
    // A new texture's default minifying filter reads mip maps, and this one has just its first
    // level, so under that filter it would be incomplete and read as black.
    context.SetSampling(0, {.isSmooth = false});
    // The target texture was the last one bound, and DrawCopy is given no source, so the source
    // must be bound again. Otherwise the pass would sample the texture it draws into.
    glBindTexture(GL_TEXTURE_2D, from);
    context.DrawCopy();
    // Neither texture was given more than its first level, so that is the one compared.
    EXPECT_TRUE(ReadLevels(to, picture.size).front() == ReadLevels(from, picture.size).front());
    glDeleteFramebuffers(1, &target);
    glDeleteTextures(1, &from);
    glDeleteTextures(1, &to);
}

// The faces' skins are 236x198; glyphs are one channel; a gauge is far wider than tall.
INSTANTIATE_TEST_SUITE_P(Pictures, Mipmaps,
                         testing::Values(Picture{{236, 198}, GL_RGBA8}, Picture{{64, 8}, GL_RGBA8},
                                         Picture{{37, 5}, GL_RGBA8}, Picture{{1024, 128}, GL_R8},
                                         Picture{{45, 30}, GL_R8}));

}  // namespace
}  // namespace engine::gl
