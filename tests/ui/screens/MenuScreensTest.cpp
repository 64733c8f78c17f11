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

}  // namespace
}  // namespace grumm
