#include "engine/render/PictureTest.h"
#include "engine/render/gl/Context.h"

#include <GLES3/gl3.h>

namespace engine::gl {
namespace {

constexpr std::string_view kVertex = R"glsl(
const vec2 kCorners[4] = vec2[4](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, 1));

void main()
{
    gl_Position = vec4(kCorners[gl_VertexID], 0, 1);
}
)glsl";

constexpr std::string_view kFragment = R"glsl(
out vec4 o_Color;

void main()
{
    o_Color = GREEN == 1 ? vec4(0, 1, 0, 1) : vec4(1, 0, 0, 1);
}
)glsl";

constexpr std::array<std::string_view, 1> kFeatures{"GREEN"};
constexpr ProgramSource kPaint{kFeatures, kVertex, kFragment};
constexpr uint32_t kRed = 0;
constexpr uint32_t kGreen = 1;

class KeptPrograms : public PictureTest {
protected:
    KeptPrograms()
    {
        glGenTextures(1, &m_Texture);
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &m_Target);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Target);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Texture, 0);
        glViewport(0, 0, 4, 4);
        glDisable(GL_BLEND);
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        m_HandsOutBinaries = formats > 0;
    }

    ~KeptPrograms() override
    {
        glDeleteFramebuffers(1, &m_Target);
        glDeleteTextures(1, &m_Texture);
    }

    // What a new context, which links afresh, paints with that variant, as red, green and blue.
    std::array<uint8_t, 3> PaintWith(uint32_t variant)
    {
        Context context;
        context.Use(kPaint, variant);
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        std::array<uint8_t, 4> pixel{};
        glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return {pixel[0], pixel[1], pixel[2]};
    }

    std::string Folder() const { return host.files.CacheFolder() + "/programs"; }

    // The kept files that are not among `earlier`.
    std::vector<std::string> NewFiles(const std::vector<std::string>& earlier) const
    {
        std::vector<std::string> added;
        for (const std::string& file : host.files.List(Folder())) {
            if (std::ranges::find(earlier, file) == earlier.end())
                added.push_back(Folder() + "/" + file);
        }
        return added;
    }

    bool m_HandsOutBinaries = false;

private:
    GLuint m_Texture = 0;
    GLuint m_Target = 0;
};

constexpr std::array<uint8_t, 3> kRedPixel{255, 0, 0};
constexpr std::array<uint8_t, 3> kGreenPixel{0, 255, 0};

// A program is kept once linked, read back in place of compiling at the next start, and compiled anew from its texts
// where what is kept is not the device's binary any more.
TEST_F(KeptPrograms, AreReadBackAtTheNextLinkAndCompiledAnewWhereTheDeviceRefusesThem)
{
    if (!m_HandsOutBinaries)
        GTEST_SKIP() << "This device hands out no program binaries";

    EXPECT_EQ(PaintWith(kRed), kRedPixel);
    const std::vector<std::string> red = NewFiles({});
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(PaintWith(kGreen), kGreenPixel);
    const std::vector<std::string> green = NewFiles({red.front().substr(Folder().size() + 1)});
    ASSERT_EQ(green.size(), 1u);
    EXPECT_EQ(PaintWith(kGreen), kGreenPixel) << "read back from what was kept";

    // The green variant's file, holding the red one's binary, paints red: it is what the next link reads.
    host.files.Write(green.front(), *host.files.Read(red.front()));
    EXPECT_EQ(PaintWith(kGreen), kRedPixel);

    // Nothing, a format that the device has not, and the device's format before bytes that are not its binary.
    const std::string format = host.files.Read(red.front())->substr(0, 4);
    for (const std::string& refused : {std::string(), std::string(400, 'x'), format + std::string(400, 'x')}) {
        host.files.Write(green.front(), refused);
        EXPECT_EQ(PaintWith(kGreen), kGreenPixel) << refused.size() << " bytes";
        EXPECT_NE(*host.files.Read(green.front()), refused) << "kept anew";
    }
}

}  // namespace
}  // namespace engine::gl
