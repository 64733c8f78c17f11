#include "EndlessTest.h"
#include "engine/scene/World.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/input/EventCamera.h"
#include "support/StandInServer.h"
#include "ui/screens/Message.h"
#include "ui/screens/themes/DownloadScreen.h"
#include "ui/screens/themes/ThemeLoadingScreen.h"
#include "ui/screens/themes/ThemeSelectScreen.h"

namespace grumm {
namespace {

constexpr std::string_view kThemeKey = "Endless.EndlessState.currentTheme.v2";
const EndlessThemeDescriptor kForest = EndlessThemeDescriptor::CreateTheme(0, 0, false);
const EndlessThemeDescriptor kLava = EndlessThemeDescriptor::CreateTheme(1, 0, false);

class ThemeScreensTest : public EndlessTest {
protected:
    // Waits two seconds first, so that a screen that is still moving in has come to rest before
    // the point is taken; timed tests have to reckon with that. The button is held over two
    // frames, so that press and release are seen apart. A point off the screen makes value()
    // throw.
    void Tap(std::string_view path)
    {
        RunSeconds(2);
        const Vec2 point = ScreenPointOf(*World::Find(path)).value();
        host.input.MoveMouse(point);
        host.input.Press(MouseButton::Left);
        RunFrames(2);
        host.input.Release(MouseButton::Left);
        RunFrames(2);
    }

    // The game ships with the mines. This has them lie on the server instead.
    void MoveMinesToServer()
    {
        // Puts a changed copy of the database in place of the shipped one. The tests restart the
        // game afterwards, so that it starts from the changed copy.
        const std::string file = "AssetBundles/AssetBundleDatabase.json";
        Json database = Json::Parse(host.files.Read(host.files.DataFolder() + "/" + file).value()).value();
        for (Json& bundle : database["assetBundles"].AsArray())
            if (bundle["Name"].AsString() == "mines")
                bundle["IsLocal"] = false;
        AddFile(file, database.Dump());
    }

    static bool AreMinesAvailable() { return ThemeManager::Instance()->IsThemeDescriptorAvailable(kLava); }
};

TEST_F(ThemeScreensTest, ABoughtThemeIsRunInAndReturnsAfterARestart)
{
    BootPastTutorial();
    Profile().SetSettingCloud("Currency_Coins", 300);
    Tap("WorldsButton");
    Tap("Ember Mines/Available/Buy");
    Tap("ThemeLoading/Continue");
    // The price of 250 is taken on the first Continue, before the theme is in. The back key struck
    // during the load does not leave the screen, which is why Continue can still come up
    // afterwards.
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 50);
    Strike(Key::Escape);
    ASSERT_TRUE(RunUntil([] { return bool(World::Find("ThemeLoading/Continue")); }, 60));
    Tap("ThemeLoading/Continue");
    EXPECT_FALSE(World::Find("ThemeSelect"));

    StartClearRun();
    EXPECT_EQ(Track().CurrentNode()->ThemeContext().Themes().back(), "MinesLava");
    Reboot();
    EXPECT_TRUE(Bottom().CurrentTheme().IsEqualTo(kLava));
}

TEST_F(ThemeScreensTest, OnceThePaidThemeIsInTheWayBackKeepsIt)
{
    struct Jump {
        const char* tile;
        Descriptor theme;
        bool byKey;  // the back key, or else the close button
    };
    const Jump jumps[] = {{"Ember Mines/Available/Buy", kLava, true}, {"Mossy Woods/Available/Buy", kForest, false}};
    BootPastTutorial();
    // Enough for two purchases at 250 each. The way back to the woods is paid for as well, so
    // nothing is left at the end.
    Profile().SetSettingCloud("Currency_Coins", 500);
    for (const Jump& jump : jumps) {
        Tap("WorldsButton");
        Tap(jump.tile);
        Tap("ThemeLoading/Continue");
        EXPECT_FALSE(World::Find("ThemeLoading/Close"));
        ASSERT_TRUE(RunUntil([] { return bool(World::Find("ThemeLoading/Continue")); }, 60)) << jump.tile;
        EXPECT_TRUE(World::Find("ThemeLoading/Close"));

        if (jump.byKey)
            Strike(Key::Escape);
        else
            Tap("ThemeLoading/Close");
        RunSeconds(1);
        EXPECT_FALSE(World::Find("ThemeLoading")) << jump.tile;
        EXPECT_FALSE(World::Find("ThemeSelect"));
        EXPECT_TRUE(World::Find("MainMenu"));
        EXPECT_TRUE(Saved().IsEqualTo(jump.theme)) << jump.tile;
    }
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 0);
    Reboot();
    EXPECT_TRUE(Bottom().CurrentTheme().IsEqualTo(kForest));
}

TEST_F(ThemeScreensTest, WithoutTheCoinsNothingChanges)
{
    BootPastTutorial();
    // One coin short of the price.
    Profile().SetSettingCloud("Currency_Coins", 249);
    Tap("WorldsButton");
    Tap("Ember Mines/Available/Buy");
    Tap("ThemeLoading/Continue");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr(ThemeLoadingScreen::kPurchaseFailed)));
    RunSeconds(2);
    EXPECT_TRUE(Saved().IsEqualTo(kForest));
    EXPECT_EQ(Profile().GetInt("Currency_Coins"), 249);
}

TEST_F(ThemeScreensTest, ASavedThemeThatCannotBeUsedGivesWayToTheDefault)
{
    BootPastTutorial();
    const std::function<void()> mishaps[] = {
        [] { Profile().SetSetting(kThemeKey, std::string("{damaged")); },
        [] { Profile().SetSetting(kThemeKey, Descriptor::CreateTheme(7, 0, false).ToJson()); },
        [] { Profile().SetSetting("Endless.EndlessState.currentThemeVersion", std::string("0.0.1")); },
        [&] { MoveMinesToServer(), host.network.SetOnline(false); },
    };
    // The mines are saved anew before each mishap, so the forest after the reboot is the mishap's
    // doing. The one that takes the mines off the device and cuts the network stays in force, so
    // it comes last, and the queue below has to pick a theme that is available without them.
    for (const auto& mishap : mishaps) {
        EndlessState::SaveTheme(kLava);
        mishap();
        Reboot();
        EXPECT_TRUE(Bottom().CurrentTheme().IsEqualTo(kForest));
    }
    const Descriptor next = ThemeSelectState::GetNextThemeFromGlobalQueue(kForest);
    EXPECT_FALSE(next.IsSameSubTheme(kForest));
    EXPECT_TRUE(ThemeManager::Instance()->IsThemeDescriptorAvailable(next));
}

class ThemeDownloadTest : public ThemeScreensTest {
protected:
    void LaunchUntilDownloading()
    {
        // The server's address and the changed database have to be there before the restart,
        // because the download begins while the game is loading.
        host.SetServer(m_Server.Url());
        MoveMinesToServer();
        Restart();
        Launch();
        ASSERT_TRUE(RunUntil(IsDownloading, 60));
    }

    static bool IsDownloading() { return DownloadScreen::Instance()->IsScreenActive(); }

    StandInServer m_Server;
};

TEST_F(ThemeDownloadTest, AMissingThemeIsDownloadedWhileTheGameLoads)
{
    LaunchUntilDownloading();
    EXPECT_FALSE(AreMinesAvailable());
    // The splash passes from the loading screen to this one, which hides the world until it goes.
    RunFrames(2);
    const Ref<SceneObject> screen = World::Find("DownloadScreen");
    EXPECT_TRUE(World::Find("DownloadScreen/Splash")->GetComponent<Picture>()->GetTexture());
    EXPECT_TRUE(CameraOf(*screen)->CoversScreen());
    Boot();
    EXPECT_TRUE(AreMinesAvailable());
    EXPECT_FALSE(CameraOf(*screen)->CoversScreen());
    // The downloaded bundle is kept over a restart, so nothing is left to fetch.
    Reboot();
    EXPECT_THAT(ThemeManager::Instance()->GetThemesToDownload(), testing::IsEmpty());
}

TEST_F(ThemeDownloadTest, ASlowDownloadCanBeSkipped)
{
    Launch();
    // The first launch is there only to have a profile to write to. The count starts at 1, so that
    // the 2 at the end shows one skip added to it and not a fresh count.
    Profile().SetSetting("DownloadScreen.SkippedCount", 1);
    LaunchUntilDownloading();
    host.network.SetStalled(true);
    RunSeconds(1);
    EXPECT_FALSE(World::Find("DownloadScreen/Skip"));
    RunSeconds(1);
    // The button is missing after one second of stalling and is looked for only after the tap's
    // own wait, about four seconds in.
    Tap("DownloadScreen/Skip");
    Await(State::MainMenu, 3);
    EXPECT_FALSE(AreMinesAvailable());
    EXPECT_EQ(Profile().GetInt("DownloadScreen.SkippedCount"), 2);
}

TEST_F(ThemeDownloadTest, AFailedDownloadIsReportedAndCanBeMadeUpForFromTheMenu)
{
    Launch();
    Profile().SetSettingCloud("TutorialComplete", true);
    LaunchUntilDownloading();
    host.network.SetOnline(false);
    RunSeconds(2);
    // The network may go while a sign-in is half way; that is told, and the game goes on.
    std::vector<std::string> errors = TakeErrors();
    // Only the sign-in lines are dropped; any other error still fails the test. The failed
    // download itself is told by a message on the screen and not in the log.
    std::erase_if(errors, [](const std::string& line) {
        return Contains(line, "unable to restore session validity") || Contains(line, "Unable to sign in");
    });
    EXPECT_THAT(errors, testing::IsEmpty());
    // The game stays in loading until the message is answered, and only then goes on to the menu
    // without the theme.
    EXPECT_EQ(Game().state(), State::Loading);
    Message::Instance()->OnTickPressed();
    Await(State::MainMenu);

    host.network.SetOnline(true);
    Tap("WorldsButton");
    EXPECT_TRUE(World::Find("Ember Mines/Download"));
    Tap("DownloadAll");
    ASSERT_TRUE(RunUntil([] { return World::Find("Ember Mines/Available") && !IsDownloading(); }));
    EXPECT_FALSE(World::Find("DownloadAll"));
}

}  // namespace
}  // namespace grumm
