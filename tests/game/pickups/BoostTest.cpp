/*
 * Boots the whole game and presses its power-up tiles with the mouse, then checks the stock in the
 * profile, the pickups that run and what the screen shows. Many tests follow one path: StartIntro
 * brings up the row of tiles and holds time, Press spends from the stock, and EndIntro lets time
 * go so that what was pressed takes effect in the run. The tutorial tests leave time running in
 * StartIntro, since there the lesson itself must stop it.
 */
#include "crafting/GrummCraftablePickup.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupBase.h"
#include "game/pickups/PickupManager.h"
#include "game/pickups/boosts/BoostPickupController.h"
#include "game/pickups/crafted/CraftedPickupHud.h"
#include "game/pickups/crafted/CraftedPickupHudTile.h"
#include "game/pickups/crafted/CraftedPickupHudTutorial.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/input/EventCamera.h"
#include "support/GameTest.h"
#include "ui/screens/HUDEndlessPage.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

using enum ePickups;

// The whole game on its real track, with a stock of crafted power-ups.
class BoostTest : public GameTest {
protected:
    void SetUp() override
    {
        Launch();
        Profile().SetSettingCloud("TutorialComplete", true);
        Boot();
        // The tests count down from this stock of two magnets and four start boosts.
        Profile().SetSettingCloud("Boost_Magnet", 2);
        Profile().SetSettingCloud("Boost_BoostStart", 4);
        RunSeconds(1);
    }

    static PickupManager& Pickups() { return *PickupManager::Instance(); }
    static BoostPickupController& Boosts() { return *BoostPickupController::Instance(); }
    static GrummController& Hero() { return *GrummController::Instance(); }
    static CraftedPickupHud& Row() { return *HUDEndlessPage::Instance()->m_CraftingHud; }

    // Until the tiles have slid in. With `holdsTime` the intro then waits for EndIntro.
    void StartIntro(bool holdsTime = true)
    {
        Strike(Key::Enter);
        ASSERT_TRUE(RunUntil([] { return Row().IsVisible(); }));
        if (holdsTime)
            Time::SetScale(0);
        RunSeconds(0.4f);
        ASSERT_EQ(Game().state(), State::Intro);
    }

    void EndIntro()
    {
        Time::SetScale(1);
        Await(State::Endless);
        RunFrames(2);
    }

    // Press and release fall in frames of their own, so that the tile sees the button go down over
    // it before it comes up.
    void Press(ePickups kind)
    {
        const auto powerUp = Resources::Load<GrummCraftablePickup>(Format("Core/Crafting/PowerUps/{0}", kind));
        host.input.MoveMouse(*ScreenPointOf(Row().GetPickupTile(powerUp)->GetObject()));
        host.input.Press(MouseButton::Left);
        RunFrames(1);
        host.input.Release(MouseButton::Left);
        RunFrames(1);
    }

    // Counts by activity in the hierarchy, so marks under a hidden row or gauge count as none.
    static size_t MarksShown(std::string_view row)
    {
        const Ref<Transform> marks = UIScreen::GetPanel("BoostStartGauge")->GetTransform().FindDescendant(row);
        return std::ranges::count_if(marks->Children().Snapshot(),
                                     [](const auto& mark) { return mark->GetObject().IsActiveInHierarchy(); });
    }

    // Until the flight is over, which is to be where it was planned.
    void Fly(ePickups kind)
    {
        // Gives the flight 40 seconds to end by itself; the hero must then be within 10 of the
        // distance decided for its end.
        ASSERT_TRUE(RunUntil([=] { return !Pickups().IsPickupEnabled(kind); }, 40));
        EXPECT_TRUE(Boosts().isBoostEndDecided());
        EXPECT_NEAR(Hero().DistanceUnscaled(), Boosts().endDistanceUnscaled(), 10);
    }
};

TEST_F(BoostTest, APowerUpPressedInTheIntroWaitsForItsEndAndIsGoodOnceARun)
{
    StartIntro();
    Press(Magnet);
    Press(Magnet);
    Press(DoubleJump);
    // Two presses took one from the stock of 2: the second found the magnet already used for this
    // run.
    EXPECT_EQ(Profile().GetInt("Boost_Magnet"), 1);
    EXPECT_TRUE(Pickups().PickupPaused(Magnet));
    EXPECT_FALSE(Pickups().IsPickupEnabled(DoubleJump));

    EndIntro();
    EXPECT_TRUE(Pickups().Magnet());
    // Nearly the full time is left, as the wait in the intro is not counted; the tolerance covers
    // the two frames of EndIntro.
    EXPECT_NEAR(Pickups().GetActivePickupHandler(Magnet)->TimeLeft(), Pickups().GetUpgradedDuration(Magnet), 0.1f);
    RunSeconds(5.1f);
    EXPECT_FALSE(Row().IsVisible());
}

TEST_F(BoostTest, StartBoostsAreQueuedCountedAndEndInAChoiceOfPowerUps)
{
    StartIntro();
    Press(BoostStart);
    Press(BoostStart);
    EXPECT_FALSE(Pickups().IsPickupEnabled(BoostStart));
    EndIntro();
    EXPECT_EQ(MarksShown("Starts"), 2);

    Press(BoostStart);
    Press(BoostStart);
    // Four presses give three marks and leave 4 - 3 = 1 in stock, so the fourth was refused and
    // cost nothing.
    EXPECT_EQ(MarksShown("Starts"), 3);
    EXPECT_EQ(Profile().GetInt("Boost_BoostStart"), 1);

    Fly(BoostStart);
    RunSeconds(0.3f);
    EXPECT_EQ(MarksShown("Starts"), 0);
    // Each flag adds 0 or 1, so the sum shows that one power-up was got from the choice, neither
    // none nor two.
    EXPECT_EQ(Pickups().Magnet() + Pickups().CoinMultipler() + Pickups().Invincibility(), 1);
}

TEST_F(BoostTest, AScoreBoostRaisesTheMultiplierForTheRun)
{
    StartIntro();
    const int multiplier = Hero().CurrentScoreMultiplier();
    Press(BoostScore);
    EndIntro();
    RunSeconds(1);
    EXPECT_EQ(MarksShown("Scores"), 1);
    // The marks go soon after the start of the run, but the raised multiplier must outlast them.
    RunSeconds(1.5f);
    EXPECT_EQ(MarksShown("Scores"), 0);
    EXPECT_EQ(Hero().CurrentScoreMultiplier(), multiplier + 2);
}

TEST_F(BoostTest, AFlightHasSkyCoinsAndASafeLanding)
{
    StartRun();
    RunSeconds(1);
    Pickups().OnPickup({}, "Pickup_Zuzezazidov", true);
    RunSeconds(2);
    // Counted 2 seconds into the flight, so that coins from the ground before it do not pass for
    // sky coins.
    const int coins = HUDEndlessPage::Instance()->Coins();
    Fly(Zuzezazidov);
    EXPECT_GT(HUDEndlessPage::Instance()->Coins(), coins);

    EXPECT_TRUE(RunUntil([] { return Hero().OnGround(); }, 3));
    EXPECT_TRUE(Hero().GameRunning());
}

TEST_F(BoostTest, TheChoiceLeavesOutWhatIsRunningAlsoAfterAFourthBoost)
{
    Pickups().AddPickup(Magnet, {}, "", 5, false, 0);
    // With the magnet running only the double jump is left to offer, and the other two of the
    // three places stay empty. Their order is left open.
    EXPECT_THAT(Boosts().GetNextPickupPaths(1, 3),
                testing::UnorderedElementsAre("Pickups/DoubleJump.model.json", "", ""));
    EXPECT_THAT(Boosts().GetNextPickupPaths(4, 3),
                testing::UnorderedElementsAreArray(Boosts().GetNextPickupPaths(3, 3)));
}

TEST_F(BoostTest, TheTutorialHoldsTimeUntilItsTileIsPressed)
{
    CraftedPickupHudTutorial::Instance()->SetShowTutorialNextRun(true);
    StartIntro(false);
    Press(BoostStart);
    EXPECT_EQ(Time::Scale(), 0);
    // Another tile than the lesson's neither starts time nor touches its stock of 4.
    EXPECT_EQ(Profile().GetInt("Boost_BoostStart"), 4);

    Press(Magnet);
    RunFrames(2);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(CraftedPickupHudTutorial::Instance()->ShowTutorialNextRun());
    Press(Magnet);
    EXPECT_EQ(Profile().GetInt("Boost_Magnet"), 1);
}

// A pause comes over the lesson whole: its shade, prompt and lit tile make way while the pause menu and its count down
// to going on show, and are back when the run goes on.
TEST_F(BoostTest, ThePauseMenuShowsOverTheWholeLesson)
{
    CraftedPickupHudTutorial& tutorial = *CraftedPickupHudTutorial::Instance();
    tutorial.SetShowTutorialNextRun(true);
    StartIntro(false);
    const SceneObject& lesson = tutorial.TutorialFadeOut()->GetObject();
    ASSERT_TRUE(lesson.IsActiveInHierarchy());

    Strike(Key::Escape);
    RunSeconds(0.5f);
    ASSERT_TRUE(PauseMenu::Instance()->IsScreenActive());
    EXPECT_FALSE(lesson.IsActiveInHierarchy());
    // Going back starts the count down, seen as the Resume panel: it is still up after half a
    // second and gone 2 seconds later.
    PauseMenu::Instance()->PauseMenuBackCallback();
    RunSeconds(0.5f);
    ASSERT_TRUE(UI::Instance()->IsPanelActive("Resume"));
    EXPECT_FALSE(lesson.IsActiveInHierarchy());
    RunSeconds(2);
    EXPECT_FALSE(UI::Instance()->IsPanelActive("Resume"));
    EXPECT_TRUE(lesson.IsActiveInHierarchy());
    // The end of the pause must not set time going, since the lesson still holds it.
    EXPECT_EQ(Time::Scale(), 0);
    const auto standIns = tutorial.TutorialFadeOut()->GetComponentsInChildren<CraftedPickupHudTile>();
    ASSERT_EQ(standIns.size(), 1u);
    host.input.MoveMouse(*ScreenPointOf(standIns[0]->GetObject()));
    host.input.Press(MouseButton::Left);
    RunFrames(1);
    host.input.Release(MouseButton::Left);
    RunFrames(2);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Profile().GetInt("Boost_Magnet"), 1);
}

// The run is started again while the tutorial holds time: what it held is let go, and the next run asks again.
TEST_F(BoostTest, ARunStartedAgainDuringTheTutorialLeavesNoStaleTileToPress)
{
    CraftedPickupHudTutorial& tutorial = *CraftedPickupHudTutorial::Instance();
    tutorial.SetShowTutorialNextRun(true);
    StartIntro(false);
    ASSERT_EQ(Time::Scale(), 0);
    Strike(Key::Escape);
    UI::Instance()->PauseMenuRestartYesCallback();
    // Leaving the old intro is awaited first: it may still be the state just after the callback,
    // and the next wait could be met by it at once.
    ASSERT_TRUE(RunUntil([&] { return Game().state() != State::Intro; }));
    ASSERT_TRUE(RunUntil([&] { return Game().state() == State::Intro && Row().IsVisible(); }));
    RunSeconds(0.4f);

    const auto standIns = tutorial.TutorialFadeOut()->GetComponentsInChildren<CraftedPickupHudTile>();
    // A tile left over from the first lesson would make it two.
    EXPECT_EQ(standIns.size(), 1u);
    for (const Ref<CraftedPickupHudTile>& standIn : standIns)
        standIn->OnButtonPressed();
    RunFrames(2);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(tutorial.ShowTutorialNextRun());
}

}  // namespace
}  // namespace grumm
