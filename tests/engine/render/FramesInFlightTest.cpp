#include "engine/render/PictureTest.h"

#include <GLES3/gl3.h>

namespace engine {
namespace {

// Stands in for a window that shows each frame from its texture on a thread of its own, and so late: it reads a
// frame's texture only when the next frame is handed on.
class ShownLate final : public Surface {
public:
    ~ShownLate() override
    {
        if (m_Held)
            glDeleteSync(static_cast<GLsync>(m_Held->drawn));
    }

    bool HasWindow() const override { return false; }
    bool ShowsFromTexture() const override { return true; }

    void Present(const Frame& frame) override
    {
        if (m_Held)
            shown.push_back(MiddleOf(*m_Held));
        m_Held = frame;
    }

    std::vector<Color32> shown;

private:
    static Color32 MiddleOf(const Frame& frame)
    {
        const auto drawn = static_cast<GLsync>(frame.drawn);
        glClientWaitSync(drawn, 0, GL_TIMEOUT_IGNORED);
        glDeleteSync(drawn);
        GLint reading = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame.texture, 0);
        Color32 pixel;
        glReadPixels(frame.size.x / 2, frame.size.y / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(reading));
        glDeleteFramebuffers(1, &framebuffer);
        return pixel;
    }

    std::optional<Frame> m_Held;
};

using FramesInFlight = PictureTest;

const std::array<Color, 4> kColors{Color::Red(), Color::Green(), Color::Blue(), Color::White()};

// Each frame is one colour, which its picture must be, however long the device takes to draw it.
void DrawEachColor(const Ref<Camera>& camera, const std::function<void()>& runFrame)
{
    for (const Color color : kColors) {
        camera->SetBackgroundColor(color);
        runFrame();
        EXPECT_EQ(Graphics::Screenshot().At(32, 32), Color32(color)) << color.ToString();
    }
}

TEST_F(FramesInFlight, APictureOfTheScreenIsOfTheFrameJustEndedWhileTheDeviceStillDraws)
{
    DrawEachColor(camera, [&] { RunFrames(); });
}

TEST_F(FramesInFlight, AFrameShownFromItsTextureIsNotDrawnOverByTheNext)
{
    ShownLate window;
    const Host::Provision<Surface> provision{window};
    DrawEachColor(camera, [&] { RunFrames(); });
    RunFrames();
    std::vector<Color32> drawn(kColors.begin(), kColors.end());
    EXPECT_EQ(window.shown, drawn);
}

}  // namespace
}  // namespace engine
