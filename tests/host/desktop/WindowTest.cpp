// Runs under a virtual X server, where xdotool plays the player.

#include "engine/Engine.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "host/desktop/DesktopHost.h"

#include <filesystem>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

namespace engine {
namespace {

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
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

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
        if (std::exchange(last, now) != now)
            m_Noticed.push_back(now);
    }

    std::vector<std::string> m_Noticed;
    std::string m_Axis = "axes 0 0", m_Size = "size 300 400";
    double m_Deadline = 0;
};

DESCRIBE(Player) {}

TEST(Window, TakesRealInputAndSurvivesResizingAndLosingTheFocus)
{
    const std::string home = std::filesystem::temp_directory_path() / fmt::format("grumm-window-{}", getpid());
    {
        DesktopHost host("WindowTest", Folders::Under(home), {}, Display{.width = 300, .height = 400});
        World world;
        const Ref<Player> player = SceneObject::Create("Player")->AddComponent<Player>();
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
        EXPECT_TRUE(player->acts.empty());
    }
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace engine
