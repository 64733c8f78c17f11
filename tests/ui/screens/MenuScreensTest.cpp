#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "services/achievements/LocalGameService.h"
#include "services/achievements/QWAchievementManager.h"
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

struct PresentService : LocalGameService {
    InstallState Availability() const override { return InstallState::SUCCESS; }
    void Authenticate(Callback<bool> onResult) override { onResult(true); }
};

// The row of the game service is known by its icon, shows the service's badge, and offers what can be done next.
TEST_F(MenuScreensTest, TheGameServiceRowOffersToSignInOrOut)
{
    Boot();
    QWAchievementManager::Instance()->SetService(std::make_unique<PresentService>());
    SettingsScreen& settings = *SettingsScreen::Instance();
    settings.ShowMenu();
    RunFrames(2);
    const auto row = [&](std::string_view path) { return World::Find("UI Root")->GetTransform().Find(path); };
    ASSERT_TRUE(row("SettingsScreen/Settings/Window/Rows/GameCenter"));
    EXPECT_EQ(row("SettingsScreen/Settings/Window/Rows/GameCenter/Icon")->GetComponent<Sprite>()->SpriteName(),
              "GooglePlay_icon");
    const Ref<Label> name = row("SettingsScreen/Settings/Window/Rows/GameCenter/Name")->GetComponent<Label>();
    EXPECT_EQ(name->Text(), Localise("Login"));

    QWAchievementManager::Instance()->SignIn({});
    RunFrames(2);
    settings.UpdateSettingsPanels(false);
    EXPECT_EQ(name->Text(), Localise("LogOut"));
    settings.HideMenu();
}

}  // namespace
}  // namespace grumm
