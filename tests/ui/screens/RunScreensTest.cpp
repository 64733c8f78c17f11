/*
 * Boots the game or starts a run, drives it by pickups, keys and raised events, and checks what
 * the HUD, the pause menu, the end of a run, the toasts and the wait panel then show. The helpers
 * reach the screens through their shared instances and read label texts, bar names and active
 * flags, so each test first boots or starts a run and lets time pass where something has to slide
 * in or out.
 */
#include "engine/assets/Resources.h"
#include "game/friendchase/FriendChaserController.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Atlas.h"
#include "kits/widgets/display/Label.h"
#include "metagame/results/ScoreEndFlow.h"
#include "support/GameTest.h"
#include "ui/screens/DeathCutsceneScreen.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/InterfaceAtlasPages.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/UI.h"
#include "ui/screens/toasts/ToastManager.h"

namespace grumm {
namespace {

class RunScreensTest : public GameTest {
protected:
    static HUDEndlessPage& Hud() { return *HUDEndlessPage::Instance(); }

    static void Give(std::string_view tag) { PickupManager::Instance()->OnPickup({}, tag, false); }

    // A panel under a switched-off parent counts as hidden, even if it is itself on.
    static bool IsShown(std::string_view panel) { return UIScreen::GetPanel(panel)->GetObject().IsActiveInHierarchy(); }

    // Of the labels that are shown in a panel.
    static std::vector<std::string> TextsOf(std::string_view panel)
    {
        std::vector<std::string> texts;
        for (const Ref<Label>& label : UIScreen::GetPanel(panel)->GetComponentsInChildren<Label>()) {
            if (label->IsVisible())
                texts.push_back(label->Text());
        }
        return texts;
    }

    static std::vector<std::string> BarNames()
    {
        // Each bar has its own number for a name, so the list tells a new bar from one that was
        // kept.
        std::vector<std::string> names;
        for (const Transform& bar : Hud().GetTransform().FindDescendant("Bars")->Children())
            names.push_back(bar.Name());
        return names;
    }
};

TEST_F(RunScreensTest, TheCoinMultiplierDoublesTheCoinsButNotTheirPoints)
{
    StartRun();
    const int score = Hud().Score(), coins = Hud().Coins();
    Hud().ActivateScoreBoost();
    Give(PickupManager::kTagCoinMultiplier);
    // No frame is run between the first readings and the checks, so the hero's running adds
    // nothing to the score.
    Hud().AddCoins(5);

    EXPECT_EQ(Hud().Coins(), coins + 10);
    // Five coins count as 5 * 2 = 10 coins but bring 5 * 3 = 15 points; points for the doubled
    // coins would be 30.
    EXPECT_EQ(Hud().Score(), score + 5 * 3);
    EXPECT_EQ(UIScreen::GetLabel("ManagedLabel ScoreMultiplier")->Text(), "x3");
    MetricsParameters metrics;
    Hud().SendMetrics(metrics);
    EXPECT_EQ(metrics["Coins"], std::to_string(coins + 10));
}

TEST_F(RunScreensTest, EachTimedPickupHasOneBarForAsLongAsItRuns)
{
    StartRun();
    Give(PickupManager::kTagInvincibility);
    Give(PickupManager::kTagMagnet);
    // The second magnet must go on with the first one's bar: three pickups, two bars.
    Give(PickupManager::kTagMagnet);
    RunSeconds(2.5f);
    EXPECT_THAT(BarNames(), testing::ElementsAre("0000", "0001"));

    // Collected again while its bar is on the way out.
    PickupManager::Instance()->EndPickup(ePickups::Magnet);
    // The magnet's effect is over here, though its bar may still be leaving. The next magnet gets
    // a fresh bar, 0002, instead of reviving 0001.
    ASSERT_TRUE(RunUntil([] { return !PickupManager::Instance()->Magnet(); }));
    Give(PickupManager::kTagMagnet);
    RunSeconds(1);
    EXPECT_THAT(BarNames(), testing::ElementsAre("0000", "0002"));

    PickupManager::Instance()->ClearPickups();
    RunSeconds(1);
    EXPECT_THAT(BarNames(), testing::IsEmpty());
}

TEST_F(RunScreensTest, TheDistanceAndTheChasedFriendComeAndGo)
{
    StartRun();
    // Nobody steers the hero, so this keeps the run going while the time passes.
    Give(PickupManager::kTagInvincibility);
    RunSeconds(2.5f);
    const auto chased = std::make_shared<FriendChaser::FriendChaseScore>();
    chased->Score = 5000;
    Hud()._friendChaser->OnShouldShowFriendChase.Raise(chased);
    // The fraction is cut, not rounded: 500.9 shows as 500m.
    Hud().ShowDistance(500.9f);
    RunSeconds(1);
    const Ref<FriendChaserController> widget = Hud().GetComponentInChildren<FriendChaserController>();
    ASSERT_TRUE(widget);
    EXPECT_THAT(TextsOf("HUDInternal"), testing::Contains("500m"));

    Hud()._friendChaser->OnShouldHideFriendChase.Raise();
    RunSeconds(1.5f);
    EXPECT_FALSE(widget->IsActiveAndEnabled());
    EXPECT_THAT(TextsOf("HUDInternal"), testing::Not(testing::Contains("500m")));
}

TEST_F(RunScreensTest, AHeldStartKeyPausesOnceAndTheCountdownStartsTheTimeAgain)
{
    StartRun();
    host.input.Press(Key::Enter);
    // The key stays down for all five frames; a pause that answered the held key rather than its
    // press would flip back on one of them.
    for (int frame = 0; frame < 5; ++frame) {
        RunFrames();
        EXPECT_TRUE(PauseMenu::Instance()->IsScreenActive());
    }
    host.input.Release(Key::Enter);
    RunFrames();

    // A fresh press resumes. The countdown runs although the time scale is 0: after one second the
    // world still stands, after two it moves.
    Strike(Key::Enter);
    RunSeconds(1);
    EXPECT_EQ(Time::Scale(), 0);
    RunSeconds(1);
    EXPECT_EQ(Time::Scale(), 1);
    // The HUD's groups were still due when the pause came.
    EXPECT_TRUE(RunUntil([] { return !TextsOf("HUDInternal").empty(); }, 3));
}

TEST_F(RunScreensTest, TheDeathCutsceneUncoversTheScorePage)
{
    StartRun();
    GrummController::Instance()->RunEnd();
    GrummController::Instance()->EndGame();
    UI::Instance()->SetupEndGameFlow();
    EXPECT_EQ(UIScreen::TopScreen().Get(), DeathCutsceneScreen::Instance().Get());
    // The count goes up before each look, so the first look leaves it at 0 and each later one adds
    // 1.
    int frames = -1;
    EXPECT_TRUE(RunUntil([&] {
        ++frames;
        return UIScreen::TopScreen().Get() == ScoreEndFlow::Instance().Get();
    }));

    // The results draw from the rest of the interface atlas, which goes up while the hero falls: whole before then.
    const Ref<Atlas> atlas = Resources::Load<Atlas>(Atlas::kDefaultPath);
    const AtlasSprite* rays = atlas->Find("Starburst");
    ASSERT_TRUE(rays);
    // Without this the height below could be that of a page that was already up, and the check
    // would prove nothing.
    ASSERT_EQ(atlas->PageOf(*rays), InterfaceAtlasPages::kRestPage);
    // The cutscene must last as long as the upload. At 64 rows a frame, say, a page 1024 high
    // takes 16 frames, so at least 17 must be counted.
    EXPECT_GE((frames - 1) * Atlas::kUploadRowsAFrame, atlas->TextureOf(*rays)->Height());
}

TEST_F(RunScreensTest, ToastsShowInTurnAndClearingSparesTheOneOnScreen)
{
    Boot();
    int gone = 0;
    const Callback<> count(&Game(), [&gone] { ++gone; });
    ToastManager& toasts = *ToastManager::Instance();
    // A sprite name that the atlas lacks must not keep the toast from showing its text.
    toasts.QueueToast(ToastMessageData::CreateMessage("Plain", "NoSuchSprite", {}, nullptr, count));
    toasts.QueueToast(ToastMessageData::CreateMessage("Jump", "Icon_Graphic_Jump", {}, nullptr, count, 10, 3));
    toasts.QueueToast(ToastMessageData::CreateMessage("Dropped", {}, {}, nullptr, count));

    RunSeconds(0.5f);
    EXPECT_FALSE(IsShown("ToastMessage"));
    RunSeconds(1);
    EXPECT_THAT(TextsOf("ToastMessage"), testing::ElementsAre("Plain"));
    RunSeconds(2.5f);
    EXPECT_THAT(TextsOf("ToastMessage"), testing::ElementsAre("Jump", "3/10"));
    // Jump is on screen and Dropped still waits. Jump leaves in its own time and reports it,
    // Dropped never does: with Plain that makes two.
    toasts.ClearAllToasts();
    RunSeconds(5);
    EXPECT_FALSE(IsShown("ToastMessage"));
    EXPECT_EQ(gone, 2);
}

TEST_F(RunScreensTest, TheWaitPanelHoldsTheBackKeyUntilItIsCancelled)
{
    Boot();
    UI::Instance()->DisplayWaitPanelWithCancelButton(true);
    // Without the panel this key brings up a message, as the second press shows.
    Strike(Key::Escape);
    EXPECT_FALSE(IsShown("Message"));
    UI::Instance()->WaitCancelButtonCallback();
    Strike(Key::Escape);
    EXPECT_TRUE(IsShown("Message"));
}

}  // namespace
}  // namespace grumm
