// Runs under a virtual X server, where xdotool plays the player.

#include "engine/Engine.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "host/desktop/DesktopHost.h"

#include <filesystem>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <thread>
#include <unistd.h>
// Last, for its macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace engine {
namespace {

// Counted anew for each act, so a slow machine fails the test only after a full minute without the
// expected notices.
constexpr double kPatienceSeconds = 60;

// What the player does, and what the game must then notice. $WINDOW stands for the game's window.
struct Act {
    std::string command;
    std::vector<std::string> noticed;
};

// Plays the acts one by one, and notes what reaches the game.
class Player : public Component {
    TYPE(Player, Component);

public:
    std::deque<Act> acts;

private:
    void OnFirstFrame() override { BeginAct(); }
    void OnPause(bool paused) override { m_Noticed.push_back(paused ? "pause" : "resume"); }

    // Waits until the act has brought as many notices as expected or its time is up, then compares
    // them in order and goes on to the next. A wrong notice is thus reported as soon as the number
    // is reached, a missing one only after the deadline.
    void OnFrame() override
    {
        Notice();
        if (acts.empty() || (m_Noticed.size() < acts.front().noticed.size() && Time::Real() < m_Deadline))
            return;
        EXPECT_EQ(m_Noticed, acts.front().noticed) << acts.front().command;
        acts.pop_front();
        BeginAct();
    }

    void BeginAct()
    {
        if (acts.empty())
            return Application::Quit();
        m_Noticed.clear();
        m_Deadline = Time::Real() + kPatienceSeconds;
        const std::string command = "WINDOW=$(xdotool search --sync --name WindowTest); " + acts.front().command;
        // No frame runs until the command has ended, so what it sent is noticed in the frames
        // after. Only a command sent to the background with & goes on beside the game.
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // Press is looked at before release, so a click that falls within one frame is still noted in
    // its order.
    void Notice()
    {
        const Vec2 mouse = Input::MousePosition();
        if (Input::WasPressed(MouseButton::Left))
            m_Noticed.push_back(fmt::format("press {} {}", mouse.x, mouse.y));
        if (Input::WasReleased(MouseButton::Left))
            m_Noticed.push_back(fmt::format("release {} {}", mouse.x, mouse.y));
        if (Input::WasReleased(Key::Escape))
            m_Noticed.push_back("back");
        NoticeChange(m_Axis, fmt::format("axes {} {}", Input::Axis("Horizontal"), Input::Axis("Vertical")));
        NoticeChange(m_Size, fmt::format("size {} {}", Screen::Width(), Screen::Height()));
    }

    void NoticeChange(std::string& last, const std::string& now)
    {
        // The exchange stores the new text and gives back the old, so a value is noted once when
        // it changes and not in each frame.
        if (std::exchange(last, now) != now)
            m_Noticed.push_back(now);
    }

    std::vector<std::string> m_Noticed;
    // These match the window of 300 by 400 that the test opens and a player at rest; otherwise the
    // first act would be charged with a change.
    std::string m_Axis = "axes 0 0", m_Size = "size 300 400";
    double m_Deadline = 0;
};

DESCRIBE(Player) {}

// The colour that the display shows at a point of the game's window.
class Looker {
public:
    explicit Looker(const std::string& title) : m_Display(XOpenDisplay(nullptr), XCloseDisplay)
    {
        const std::string command = "xdotool search --sync --name " + title;
        // With --sync the search waits until the window is there, and the window's number is then
        // read from the pipe.
        const std::unique_ptr<FILE, int (*)(FILE*)> found(popen(command.c_str(), "r"), pclose);
        fscanf(found.get(), "%lu", &m_Window);
    }

    Color32 At(int x, int y) const
    {
        XImage* image = XGetImage(m_Display.get(), m_Window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return {};
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)};
    }

private:
    std::unique_ptr<::Display, int (*)(::Display*)> m_Display;
    unsigned long m_Window = 0;
};

// Paints each frame a colour of its own, and looks whether the window shows, whole, the last frame drawn or, where it
// is swapped only as the next begins, the one before. Quits with the last frame still being drawn.
class Painter : public Component {
    TYPE(Painter, Component);

public:
    std::vector<std::string> mistakes;

private:
    static constexpr int kFrames = 12;

    // Blue alone tells the frames apart: 16 a frame gives 176 for frame 11, the last painted,
    // still below 255. Red comes on in frames 0, 3, 6 and green in 1, 4, 7, so neighbours differ
    // in more than blue.
    static Color ColorOf(int frame)
    {
        return Color(float(frame % 3 == 0), float(frame % 3 == 1), float(frame * 16) / 255);
    }

    void OnFrame() override
    {
        if (!m_Looker)
            m_Looker.emplace("PainterTest");
        // m_Frame is the number to paint next, so two frames must have been painted before both
        // colours compared below exist.
        if (m_Frame > 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const Color32 shown = m_Looker->At(150, 200);
            if (shown != Color32(ColorOf(m_Frame - 1)) && shown != Color32(ColorOf(m_Frame - 2)))
                mistakes.push_back(fmt::format("frame {} shows {} {} {}", m_Frame, shown.r, shown.g, shown.b));
        }
        if (m_Frame == kFrames)
            return Application::Quit();
        Camera::Main()->SetBackgroundColor(ColorOf(m_Frame++));
    }

    std::optional<Looker> m_Looker;
    int m_Frame = 0;
};

DESCRIBE(Painter) {}

TEST(Window, ShowsEachFinishedFrameAndQuitsWithOneInFlight)
{
    const std::string home = std::filesystem::temp_directory_path() / fmt::format("grumm-painter-{}", getpid());
    {
        // The block destroys the host before its folder is removed.
        DesktopHost host("PainterTest", Folders::Under(home), {}, Display{.width = 300, .height = 400});
        World world;
        const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        // Camera::Main in the painter finds the camera by this tag.
        camera->GetObject().SetTag("MainCamera");
        const Ref<Painter> painter = SceneObject::Create("Painter")->AddComponent<Painter>();
        host.Run(world);
        EXPECT_THAT(painter->mistakes, testing::IsEmpty());
    }
    std::filesystem::remove_all(home);
}

TEST(Window, TakesRealInputAndSurvivesResizingAndLosingTheFocus)
{
    const std::string home = std::filesystem::temp_directory_path() / fmt::format("grumm-window-{}", getpid());
    {
        DesktopHost host("WindowTest", Folders::Under(home), {}, Display{.width = 300, .height = 400});
        World world;
        const Ref<Player> player = SceneObject::Create("Player")->AddComponent<Player>();
        // xdotool counts y down from the top and the game up from the bottom: 9 in a window 400
        // high is 400 - 1 - 9 = 390, and 249 after the change to 250 is 0. The acts build on each
        // other: the first gives the focus that the keys of the second need, and the click at 249
        // needs the new size.
        player->acts = {
            {"xdotool windowfocus --sync $WINDOW key Escape", {"back"}},
            {"xdotool key Left key w", {"axes -1 0", "axes 0 1", "axes 0 0"}},
            {"xdotool mousemove --window $WINDOW 20 9 mousedown 1 mousemove --window $WINDOW 200 9 mouseup 1",
             {"press 20 390", "release 200 390"}},
            {"xdotool windowsize --sync $WINDOW 350 250", {"size 350 250"}},
            {"xdotool mousemove --window $WINDOW 5 249 click 1", {"press 5 0", "release 5 0"}},
            // No frame runs in between, so the log is the only sign that the game has paused.
            {"(xdotool windowunmap $WINDOW; until grep -q 'lost the focus' " + home +
                 "/grumm.log; do sleep 0.05; done;"
                 " xdotool windowmap --sync $WINDOW windowfocus $WINDOW) &",
             {"pause", "resume"}},
        };
        host.Run(world);
        // An empty list shows that the game ran until every act was played, and was not ended
        // early.
        EXPECT_TRUE(player->acts.empty());
    }
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace engine
