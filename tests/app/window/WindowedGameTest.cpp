// The whole game in its real window, under a virtual X server, where xdotool plays the player.

#include "app/Game.h"
#include "engine/assets/Resources.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "game/GameController.h"
#include "game/hero/GrummController.h"
#include "host/desktop/DesktopHost.h"
#include "kits/widgets/display/Atlas.h"
#include "kits/widgets/input/EventCamera.h"
#include "ui/screens/InterfaceAtlasPages.h"
#include "ui/screens/PauseMenu.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <unistd.h>

namespace grumm {
namespace {

// The wait granted to one act, not to the whole script.
constexpr double kPatienceSeconds = 100;

bool IsIn(GameController::State state)
{
    return GameController::Instance() && GameController::Instance()->state() == state;
}

// Where the mouse must be to press that object; nothing while it is hidden or covered.
std::optional<std::string> MouseOver(std::string_view name)
{
    const Ref<SceneObject> object = World::Find(name);
    const std::optional<Vec2> point = object ? ScreenPointOf(*object) : std::nullopt;
    // The hit test must return the object itself: a button under a popup has a screen point too,
    // but a click there would press the popup.
    if (!point || EventCamera::HitAt(*point).object != object)
        return std::nullopt;
    // Scene points count y from the bottom and xdotool from the top, so in a window 320 high a y
    // of 40 becomes 280. $WINDOW stays as text here and is filled in by the shell that runs
    // Player's command.
    return Format("mousemove --window $WINDOW {0:f0} {1:f0}", point->x, Screen::Height() - point->y);
}

// Each act waits for its cue, and then gives xdotool its orders.
struct Act {
    std::string_view awaited;
    std::function<bool()> cue;
    // A function, because a button's place is known only once the cue has come, not when the list
    // of acts is built.
    std::function<std::string()> orders;
};

// Plays the acts in order, at most one a frame. It polls the front act's cue, runs its orders when
// the cue holds, and drops it.
class Player : public Component {
    TYPE(Player, Component);

public:
    std::deque<Act> acts;

private:
    void OnFrame() override
    {
        // Both endings quit the same way; the test tells them apart by the acts that are left.
        if (acts.empty() || Time::Real() > m_Deadline)
            return Application::Quit();
        if (!acts.front().cue())
            return;
        // The search waits for the window, which it finds by the title given to DesktopHost.
        // std::system returns when xdotool has finished, so the game stands still meanwhile, and
        // the effect of the input is left for the next act's cue to see.
        const std::string command =
            "WINDOW=$(xdotool search --sync --name WindowedGame); xdotool " + acts.front().orders();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        acts.pop_front();
        // Each act done renews the wait: one finished at second 12 gives the next until second
        // 112.
        m_Deadline = Time::Real() + kPatienceSeconds;
    }

    double m_Deadline = kPatienceSeconds;
};

DESCRIBE(Player) {}

bool IsTheRestOnTheDevice()
{
    const Ref<Atlas> atlas = Resources::Load<Atlas>(Atlas::kDefaultPath);
    // One sprite stands for the whole page. The expectation below checks that it still lies on
    // kRestPage, since on another page the answer would say nothing about the rest.
    const AtlasSprite* rays = atlas ? atlas->Find("Starburst") : nullptr;
    EXPECT_TRUE(rays && atlas->PageOf(*rays) == InterfaceAtlasPages::kRestPage);
    return rays && atlas->TextureOf(*rays)->IsOnDevice();
}

// The first menu holds only its own page, until it hands over.
bool ShowsTheFirstMenuAlone()
{
    // Returns true even when the expectation fails, so a failure is reported and the script goes
    // on. It comes last in its cue, after the conditions that wait, and so runs once, when Start
    // can be pressed.
    EXPECT_FALSE(IsTheRestOnTheDevice()) << "the rest of the interface is on the device at the first menu";
    return true;
}

// A run draws neither the menu's logo nor the results' page of the interface atlas, and holds neither on the graphics
// device.
bool LeavesTheRestOffTheDevice()
{
    EXPECT_FALSE(IsTheRestOnTheDevice()) << "the results' page is on the device in a run";
    const Ref<Texture> logo = Resources::Load<Texture>("Core/Textures/Logo");
    EXPECT_TRUE(logo && !logo->IsOnDevice()) << "the logo is on the device in a run";
    return true;
}

std::deque<Act> FromTheMenuIntoARun()
{
    using State = GameController::State;
    const auto heroX = [] { return GrummController::Instance()->m_GrummTransform->Position().x; };
    const auto order = [](std::string text) { return [text] { return text; }; };
    constexpr std::string_view kAccept = "PrivacyNotice/Window/Continue";  // a fresh install's notice
    // The lambdas run after this function has returned, so they hold copies of heroX and kAccept.
    // The press at x 150 and the drag to 30 are separate acts, so that the game sees the button
    // held before the pointer moves left. "sleep 0" gives xdotool something harmless to do where
    // an act only checks.
    return {
        {"the notice", [=] { return IsIn(State::MainMenu) && MouseOver(kAccept); },
         [=] { return "windowfocus --sync $WINDOW " + *MouseOver(kAccept) + " click 1"; }},
        {"the menu", [] { return IsIn(State::MainMenu) && MouseOver("Start") && ShowsTheFirstMenuAlone(); },
         [] { return "windowfocus --sync $WINDOW " + *MouseOver("Start") + " click 1"; }},
        {"the run", [] { return IsIn(State::Endless); }, order("key Right")},
        {"the run's pictures", [] { return LeavesTheRestOffTheDevice(); }, order("sleep 0")},
        {"the right lane", [=] { return heroX() > 2.9f; }, order("mousemove --window $WINDOW 150 200 mousedown 1")},
        {"the press", [] { return Input::IsHeld(MouseButton::Left); }, order("mousemove --window $WINDOW 30 200")},
        {"the middle lane", [=] { return heroX() < 0.1f; }, order("mouseup 1 key Escape")},
        {"the pause menu", [] { return PauseMenu::Instance()->IsScreenActive(); }, order("sleep 0")},
    };
}

TEST(WindowedGame, IsStartedSteeredAndPausedByRealMouseAndKeys)
{
    // The process id keeps runs side by side out of each other's folder, and a new folder makes
    // the game start as a fresh install, with the privacy notice that the first act accepts.
    const std::string home = std::filesystem::temp_directory_path() / fmt::format("grumm-windowed-{}", getpid());
    {
        DesktopHost host("WindowedGame", Folders::Under(home), {}, Display{.width = 180, .height = 320});
        Game game;
        const Ref<Player> player = SceneObject::Create("Player")->AddComponent<Player>();
        player->GetObject().KeepOnLoad();
        // The acts must be in place before Run, because a Player with none quits on its first
        // frame.
        player->acts = FromTheMenuIntoARun();
        host.Run(game.GetWorld());
        // The message is built only on failure, when a front act is sure to exist.
        EXPECT_TRUE(player->acts.empty()) << "It never came to " << player->acts.front().awaited;
    }
    // Runs after the block has destroyed the game and then the host, so neither still uses the
    // folder.
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace grumm
