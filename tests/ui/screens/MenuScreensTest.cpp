/*
 * Runs the menus of the booted game through the host's mouse, wheel and keys or through the
 * screens' own methods, and checks what the player would see. Scenes and managers are those of the
 * game itself, so the tests set up the player's profile or swap a service, show a screen, let
 * frames pass and then look at the outcome.
 */
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/input/EventCamera.h"
#include "services/achievements/LocalGameService.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/bulletins/BulletinManager.h"
#include "services/localisation/LocalisationManager.h"
#include "support/GameTest.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/Message.h"
#include "ui/screens/SettingsScreen.h"
#include "ui/screens/themes/ThemeSelectScreen.h"

namespace grumm {
namespace {

using MenuScreensTest = GameTest;

// The mouse's wheel scrolls the list of worlds, wherever over the list it is turned, as it scrolls the shop.
TEST_F(MenuScreensTest, TheWheelScrollsTheWorldsList)
{
    Launch();
    // Written between launching and booting, so that the boot already finds the tutorial
    // completed.
    Profile().SetSettingCloud("TutorialComplete", true);
    Boot();
    ThemeSelectScreen::Instance()->ShowMenu();
    RunSeconds(1);
    const Ref<Transform> list = ThemeSelectScreen::Instance()->GetTransform().FindDescendant("List");
    ASSERT_TRUE(list);
    const Ref<Transform> tiles = list->Find("Tiles");
    ASSERT_GE(tiles->ChildCount(), 4) << "too few worlds to scroll";
    // Over each of the first worlds, which are in sight whole, over its button, and in the gap below it.
    std::vector<std::pair<std::string, Vec2>> spots;
    // The points are taken once, before any scrolling, and are only right while the list rests in
    // its first position.
    for (const Transform& tile : tiles->Children()) {
        if (tile.SiblingIndex() >= 3)
            break;
        // There may be no screen point for an object, in which case that spot is left out.
        const std::optional<Vec2> at = ScreenPointOf(tile.GetObject());
        if (!at)
            continue;
        spots.emplace_back(tile.Name(), *at);
        if (const Ref<Transform> buy = tile.FindDescendant("Buy"); buy && buy->GetObject().IsActiveInHierarchy())
            if (const std::optional<Vec2> button = ScreenPointOf(buy->GetObject()))
                spots.emplace_back(tile.Name() + "'s button", *button);
        const int next = tile.SiblingIndex() + 1;
        // Halfway between the middles of two neighbouring tiles lies the gap between them, where
        // no tile is under the mouse. The last tile has no neighbour below.
        if (next < tiles->ChildCount())
            if (const std::optional<Vec2> below = ScreenPointOf(tiles->Child(next).GetObject()))
                spots.emplace_back("below " + tile.Name(), (*at + *below) / 2.0f);
    }
    for (const auto& [what, at] : spots) {
        const float before = list->LocalPosition().y;
        host.input.MoveMouse(at);
        // One frame passes between moving and turning, so that the wheel is turned with the mouse
        // already over the new spot.
        RunFrames(1);
        host.input.TurnWheel(-1);
        RunSeconds(0.5f);
        // The margin of 1 keeps a list that is merely still settling from passing as scrolled.
        EXPECT_GT(list->LocalPosition().y, before + 1)
            << "the wheel " << (what.starts_with("below") ? "" : "over ") << what;
        // The list is turned back and given a second to come to rest, or the next spot would no
        // longer lie over the tile it is named after.
        host.input.TurnWheel(1);
        RunSeconds(1);
    }
}

TEST_F(MenuScreensTest, AChangeOfServerIsAnnouncedOnce)
{
    Boot();
    Profile().SetSettingCloud("User.PreviousServer", std::string("Dev"));
    // The profile now names another server than the one in use, so the reboot finds a change.
    // Closing the message has to lead to the main menu and not to a second message.
    Reboot();
    RunSeconds(1);
    EXPECT_EQ(UIScreen::TopScreen().Get(), Message::Instance().Get());
    Strike(Key::Escape);
    RunSeconds(1);
    EXPECT_EQ(UIScreen::TopScreen().Get(), MainMenuScreen::Instance().Get());
}

TEST_F(MenuScreensTest, OnlyTheFifthHiddenTapOfOneVisitToTheSettingsQuits)
{
    Boot();
    SettingsScreen& settings = *SettingsScreen::Instance();
    // One call is one visit to the settings. The quit wish is not reset in between, so the case
    // that is expected to raise it has to come last.
    const auto quitsAfter = [&](int taps) {
        settings.ShowMenu();
        for (int tap = 0; tap < taps; ++tap)
            settings.ForceClearCache();
        settings.HideMenu();
        return host.shell.wishes.quit;
    };
    EXPECT_FALSE(quitsAfter(4));
    // Together with the visit before, this makes eight taps, so a count carried over from visit to
    // visit would quit here.
    EXPECT_FALSE(quitsAfter(4));
    EXPECT_TRUE(quitsAfter(5));
}

// Gifts that arrive during a run wait for the menu's next visit.
TEST_F(MenuScreensTest, OnlyAShownMenuWatchesForGifts)
{
    Boot();
    const auto watched = [] { return BulletinManager::Instance()->OnBulletinsLoaded.HasHandlers(); };
    MainMenuScreen& menu = *MainMenuScreen::Instance();
    menu.ShowMenu();
    // Showing the menu twice and hiding it once must leave no handler behind, so the second
    // showing may not add another one.
    menu.ShowMenu();
    EXPECT_TRUE(watched());
    menu.HideMenu();
    EXPECT_FALSE(watched());
}

// A game service that is available and signs the player in at once. The result is delivered before
// Authenticate returns, so no waiting is needed for it.
struct PresentService : LocalGameService {
    InstallState Availability() const override { return InstallState::SUCCESS; }
    void Authenticate(Callback<bool> onResult) override { onResult(true); }
};

// The row of the game service is known by its icon and shows the service's badge. Its name stays that of the service,
// and its switch says whether the player is signed in.
TEST_F(MenuScreensTest, TheGameServiceRowKeepsItsNameAndShowsTheSignIn)
{
    Boot();
    // The service is replaced before the settings are shown, so that the row is filled in from the
    // new one.
    QWAchievementManager::Instance()->SetService(std::make_unique<PresentService>());
    SettingsScreen& settings = *SettingsScreen::Instance();
    settings.ShowMenu();
    RunFrames(2);
    const auto row = [&](std::string_view child) {
        return World::Find("UI Root")->GetTransform().Find(
            Format("SettingsScreen/Settings/Window/Rows/GameCenter/{0}", child));
    };
    ASSERT_TRUE(row("Icon"));
    EXPECT_EQ(row("Icon")->GetComponent<Sprite>()->SpriteName(), "GooglePlay_icon");
    // The labels are looked up once and read again after the sign-in, so the change has to show in
    // the same widgets.
    const Ref<Label> name = row("Name")->GetComponent<Label>();
    const Ref<Label> state = row("Toggle/Caption")->GetComponent<Label>();
    EXPECT_EQ(name->Text(), Localise("Settings_GameService"));
    EXPECT_EQ(state->Text(), Localise("Off"));

    QWAchievementManager::Instance()->SignIn({});
    RunFrames(2);
    // The sign-in happens while the settings are open, and the row is read after this update of
    // the panels. Only the caption of the switch may differ then.
    settings.UpdateSettingsPanels(false);
    EXPECT_EQ(name->Text(), Localise("Settings_GameService"));
    EXPECT_EQ(state->Text(), Localise("On"));
    settings.HideMenu();
}

}  // namespace
}  // namespace grumm
