/*
 * Drives the booted game through changes of state, lost focus, the back key, quitting and
 * restarts, and checks what is announced and what is left running. Callbacks append to one shared
 * list of strings, so a test can compare both the order of events and the state the game was in at
 * each. The focus tests go through the host, as a window switch would, and then look at the pause
 * menu, the time scale and the run time.
 */
#include "engine/device/Prefs.h"
#include "game/flow/StatsController.h"
#include "game/hero/GrummController.h"
#include "support/GameTest.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

using testing::ElementsAre;

class GameControllerTest : public GameTest {
protected:
    void Record(GameController::StateChange& event, std::string name)
    {
        event.Subscribe(&Game(), [this, name](State from, State to) {
            // Notes the state the game reports at the moment of the call beside the two it is told
            // of, which shows at which step the change takes effect.
            story.push_back(Format("{0} {1}>{2} in {3}", name, from, to, Game().state()));
        });
    }

    // The five seconds pass while the focus is lost; the frames after its return let the game
    // react before a test looks.
    void LookAway()
    {
        host.SetFocus(*world, false);
        RunSeconds(5);
        host.SetFocus(*world, true);
        RunFrames();
    }

    static bool IsPaused() { return PauseMenu::Instance()->IsScreenActive(); }

    std::vector<std::string> story;
};

TEST_F(GameControllerTest, AChangeOfStateIsAnnouncedInOrderAndClearsTheBackKey)
{
    Boot();
    Record(Game().OnWillExitState, "will exit");
    Record(Game().OnDidExitState, "did exit");
    Record(Game().OnWillBeginState, "will begin");
    Record(Game().OnDidBeginState, "did begin");

    // Asking for the state the game is already in announces nothing; passing true below goes
    // through all four steps again.
    Game().MainMenu();
    EXPECT_THAT(story, ElementsAre());
    Game().Result();
    // The new state is in force only at the last step: a handler of the first three still reads
    // MainMenu from the game.
    EXPECT_THAT(story, ElementsAre("will exit MainMenu>Result in MainMenu", "did exit MainMenu>Result in MainMenu",
                                   "will begin MainMenu>Result in MainMenu", "did begin MainMenu>Result in Result"));
    EXPECT_FALSE(Game().BackButtonFN());

    Game().MainMenu();
    story.clear();
    Game().MainMenu(true);
    EXPECT_EQ(story.size(), 4u);
}

TEST_F(GameControllerTest, OnlyTheMenuAndTheResultsLeadToCloudSyncing)
{
    Boot();
    Game().StartCloudSync({});
    EXPECT_EQ(UIScreen::TopScreen()->ScreenName(), "CloudSynchronising");
    Game().EndCloudSync();
    EXPECT_EQ(Game().state(), State::MainMenu);

    // From a state other than those two the request is a programming error and throws, instead of
    // being ignored.
    Game().SetState(State::Death);
    EXPECT_THROW(Game().StartCloudSync({}), std::logic_error);
}

TEST_F(GameControllerTest, AnExitWaitsForLiveHandlersAndForTimeToRun)
{
    Boot();
    Callback<> ready;
    // Keeps the callback it is given, so the test decides when this handler is ready and the exit
    // can go on.
    Game().RegisterGameExitDelegate({&Game(), [&](Callback<> given) { ready = std::move(given); }});
    const Ref<SceneObject> doomed = Spawn("{}");
    Game().RegisterGameExitDelegate({doomed.Get(), [](Callback<>) {}});
    // This handler never reports back. With its owner destroyed the exit must not wait for it, or
    // the last check would find an empty story.
    Destroy(doomed);
    RunFrames();

    Game().BeginExitGame({&Game(), [this] { story.push_back(EnumName(Game().state())); }});
    RunFrames(5);
    // With the time scale at 0 the exit stays pending even though the handler is ready; it
    // finishes once time runs again, and by then the game is back in MainMenu.
    Time::SetScale(0);
    ready();
    RunFrames(5);
    EXPECT_EQ(Game().state(), State::ExitGame);

    Time::SetScale(1);
    RunFrames(5);
    EXPECT_THAT(story, ElementsAre("MainMenu"));
}

TEST_F(GameControllerTest, TheBackKeyActsOnlyWhileEnabled)
{
    Boot();
    Game().SetBackButtonFN({&Game(), [this] { story.push_back("back"); }});
    Game().BackButtonEnabled = false;
    Strike(Key::Escape);
    Game().BackButtonEnabled = true;
    Strike(Key::Escape);
    EXPECT_THAT(story, ElementsAre("back"));
}

TEST_F(GameControllerTest, ThePauseChainHearsOnlyOfChanges)
{
    Boot();
    Game().PauseCallback.Subscribe(&Game(), [this](bool paused) { story.push_back(paused ? "away" : "back"); });
    // Focus and pause overlap here: four notices, but one change to away and one back. The time
    // scale must end at 1.
    world->NotifyFocus(false);
    world->NotifyPause(true);
    world->NotifyFocus(true);
    world->NotifyPause(false);
    EXPECT_THAT(story, ElementsAre("away", "back"));
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(GameControllerTest, LostFocusPausesARunAndNeverFreezesWhatFollows)
{
    StartRun();
    // The skip is used up by one return: the first look away leaves the run going, the second
    // pauses it.
    Game().SkipPauseOnNextResume(true);
    LookAway();
    EXPECT_FALSE(IsPaused());

    LookAway();
    EXPECT_TRUE(IsPaused());
    // Neither waiting in the pause menu nor losing the focus again may add to the run time.
    const float runTime = StatsController::Instance()->runTime();
    RunSeconds(3);
    LookAway();
    EXPECT_EQ(StatsController::Instance()->runTime(), runTime);

    UI::Instance()->PauseMenuExitYesCallback();
    Await(State::MainMenu);
    LookAway();
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(StatsController::Instance()->runTime(), 0);
}

TEST_F(GameControllerTest, LostFocusDuringTheFadeOutOfARunStillReachesALiveMenu)
{
    Prefs::SetInt("HAS_RATED_APP", 1);  // seven visits to the menu would ask for a rating
    // Loses the focus at seven points of the way out, from 0 to 60 frames after quitting, since a
    // pause that lands in the fade could leave the menu at a stopped time scale.
    for (int frames = 0; frames <= 60; frames += 10) {
        StartRun();
        LookAway();
        UI::Instance()->PauseMenuExitYesCallback();
        RunFrames(frames);
        LookAway();
        Await(State::MainMenu);
        RunSeconds(2);
        EXPECT_FALSE(IsPaused()) << frames;
        EXPECT_EQ(Time::Scale(), 1) << frames;
    }
}

TEST_F(GameControllerTest, ARunThatIsGivenUpInItsIntroNeverStarts)
{
    Launch();
    Profile().SetSettingCloud("TutorialComplete", true);
    Boot();
    RunSeconds(1);
    Strike(Key::Enter);
    Await(State::Intro);
    Strike(Key::Escape);
    UI::Instance()->PauseMenuExitYesCallback();
    Await(State::MainMenu);
    EXPECT_EQ(GrummController::Instance()->GrummState(), GrummController::eState::Stopped);
    // The abandoned intro must not keep a later run from starting.
    StartRun();
}

TEST_F(GameControllerTest, DistancesCountPastTheTutorialAndLastOverARestart)
{
    StartRun();
    RunSeconds(2);
    Game().RunEnd();
    const float distance = Game().stats.endlessDistanceSinceTutorial;
    EXPECT_NEAR(distance, GrummController::Instance()->DistanceUnscaled(), 1);
    const int64_t firstPlayed = Profile().GetLong("FirstPlayedDate");

    Reboot();
    EXPECT_EQ(Game().stats.endlessDistanceSinceTutorial, distance);
    EXPECT_EQ(Profile().GetLong("FirstPlayedDate"), firstPlayed);

    // With the tutorial to be played again, the same two seconds of running count nothing towards
    // this distance.
    Game().ResetTutorial();
    StartRun();
    RunSeconds(2);
    EXPECT_EQ(Game().stats.endlessDistanceSinceTutorial, 0);
}

}  // namespace
}  // namespace grumm
