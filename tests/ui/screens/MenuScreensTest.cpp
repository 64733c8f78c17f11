#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "services/achievements/LocalGameService.h"
#include "services/achievements/QWAchievementManager.h"
#include "services/bulletins/BulletinManager.h"
#include "services/localisation/LocalisationManager.h"
#include "support/GameTest.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/Message.h"
#include "ui/screens/SettingsScreen.h"

namespace grumm {
namespace {

using MenuScreensTest = GameTest;

TEST_F(MenuScreensTest, AChangeOfServerIsAnnouncedOnce)
{
    Boot();
    Profile().SetSettingCloud("User.PreviousServer", std::string("Dev"));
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
    const auto quitsAfter = [&](int taps) {
        settings.ShowMenu();
        for (int tap = 0; tap < taps; ++tap)
            settings.ForceClearCache();
        settings.HideMenu();
        return host.shell.wishes.quit;
    };
    EXPECT_FALSE(quitsAfter(4));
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
    menu.ShowMenu();
    EXPECT_TRUE(watched());
    menu.HideMenu();
    EXPECT_FALSE(watched());
}

struct PresentService : LocalGameService {
    InstallState Availability() const override { return InstallState::SUCCESS; }
    void Authenticate(Callback<bool> onResult) override { onResult(true); }
};

// The row of the game service is known by its icon and shows the service's badge. Its name stays that of the service,
// and its switch says whether the player is signed in.
TEST_F(MenuScreensTest, TheGameServiceRowKeepsItsNameAndShowsTheSignIn)
{
    Boot();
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
    const Ref<Label> name = row("Name")->GetComponent<Label>();
    const Ref<Label> state = row("Toggle/Caption")->GetComponent<Label>();
    EXPECT_EQ(name->Text(), Localise("Settings_GameService"));
    EXPECT_EQ(state->Text(), Localise("Off"));

    QWAchievementManager::Instance()->SignIn({});
    RunFrames(2);
    settings.UpdateSettingsPanels(false);
    EXPECT_EQ(name->Text(), Localise("Settings_GameService"));
    EXPECT_EQ(state->Text(), Localise("On"));
    settings.HideMenu();
}

}  // namespace
}  // namespace grumm
