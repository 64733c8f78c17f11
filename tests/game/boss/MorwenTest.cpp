#include "game/boss/Morwen.h"
#include "endless/EndlessTrackController.h"
#include "engine/render/Camera.h"
#include "game/GameController.h"
#include "game/boss/BossTrackController.h"
#include "game/boss/BossWalkers.h"
#include "game/dailyword/LetterPickupManager.h"
#include "game/hero/GrummController.h"
#include "kits/splines/KitSpline.h"
#include "metagame/results/BossUnlockEndScreen.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "support/GameTest.h"
#include "track/builder/TrackBuilder.h"
#include "track/builder/TrackNode.h"
#include "track/pieces/TrackBase.h"

namespace grumm {
namespace {

class MorwenTest : public GameTest {
protected:
    void SetUp() override
    {
        Launch();
        Profile().SetSettingCloud("TutorialComplete", true);
        Boot();
    }

    static Morwen& Boss() { return *Morwen::Instance(); }
};

// The shipped steps are played 2, 3 and 1 times; the last applies for ever after.
TEST_F(MorwenTest, WonBattlesChooseTheDifficultyStep)
{
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {6, 2}, {40, 2}};
    for (const auto& [won, step] : cases) {
        Profile().SetSettingCloud("Boss_Count", won);
        EXPECT_EQ(Boss().LoadBossDifficulty(), step) << won << " battles won";
    }
    Boss().IncreaseBossDifficulty();
    EXPECT_EQ(Profile().GetInt("Boss_Count"), 41);
}

TEST_F(MorwenTest, AWalkerStopsAtItsLimitAndCallsBackOnce)
{
    const Ref<BossWalkerController> walker = SpawnWith<BossWalkerController>("{speed: 8}");
    int calls = 0;
    walker->Initialise(20, [&](BossWalkerController&) { ++calls; });
    RunSeconds(2.4f);
    EXPECT_EQ(calls, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(walker->totalDistanceTravelled, 20);
    RunSeconds(1);
    EXPECT_EQ(calls, 1);

    walker->Initialise(5, [&](BossWalkerController&) { ++calls; });
    walker->maxDistance = -1;
    RunFrames(1);
    EXPECT_EQ(calls, 2);
}

// A pooled walker is drawn where it starts from the moment it is placed, not where it last ran.
TEST_F(MorwenTest, AWalkerShowsWhereItStartsAtOnce)
{
    const Ref<SceneObject> object =
        Spawn("{position: [2, 0, 100], components: {BossWalkerController: {speed: 8, model: Model, offsetPos: [0, 1]}},"
              " children: {Model: {position: [0, 0, 40]}}}",
              "Walker");
    const Ref<BossWalkerController> walker = object->GetComponent<BossWalkerController>();
    walker->Initialise(20, nullptr);
    EXPECT_NEAR(Distance(walker->model->Position(), Vec3(2, 1, 100)), 0, 1e-4f);
}

// A walker's curves may follow a lane of the piece it stands on: the piece's own cache answers for it.
TEST_F(MorwenTest, AWalkerReadsALaneThroughItsPiecesCache)
{
    StartRun();
    const Ref<GameController> game = GameController::Instance();
    ASSERT_TRUE(game->endlessTrackController && !game->endlessTrackController->Builder()->ActiveTracks().empty());
    const Ref<TrackBase> piece = game->endlessTrackController->Builder()->ActiveTracks().front()->TrackInstance();
    ASSERT_FALSE(piece->laneSplines.empty());
    KitSpline& lane = *piece->laneSplines.front();
    const BakedSplinePtr baked = BossWalkerController::GetCachedSpline(lane);
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked, piece->GetCachedSpline(lane));

    const Ref<KitSpline> loose = Spawn("{}", "Loose")->AddComponent<KitSpline>();
    EXPECT_FALSE(BossWalkerController::GetCachedSpline(*loose));
}

// Beside the endless track she chases him for a while; he looks back at her first bolt, and at no later one.
TEST_F(MorwenTest, HeLooksBackOnceAtTheFirstBoltOfAChase)
{
    StartRun();
    RunSeconds(2);
    GrummController& hero = *GrummController::Instance();
    Boss().MorwenGameChase(true);
    ASSERT_EQ(Boss().AttackState(), Morwen::eAttackState::ChaseGame);
    int looks = 0;
    bool looking = false;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        const bool now = hero.m_GrummAnimationManager->CurrentAnimation().ends_with("LookBack");
        looks += now && !looking;
        looking = now;
        RunFrames(1);
    }
    EXPECT_EQ(looks, 1);
}

// Her track's pools are left out of the loading and the menu, and filled beside a run once her battle is unlocked, from
// the shared random values kept for them at the loading (a count that differs from theirs is an error).
TEST_F(MorwenTest, HerTracksPoolsAreFilledBesideARunOnceHerBattleIsUnlocked)
{
    BossTrackController& track = *Boss().BossTrack();
    ASSERT_TRUE(track.Builder());
    EXPECT_FALSE(track.ArePoolsBegun());
    StartRun();
    ASSERT_TRUE(RunUntil([] { return LetterPickupManager::Instance()->WordAvailable(); }, 40));
    RunSeconds(1);
    EXPECT_FALSE(track.ArePoolsBegun()) << "her battle is not unlocked";

    LetterPickupManager& word = *LetterPickupManager::Instance();
    while (!word.TodayComplete())
        word.LetterCollected();
    RunFrames(1);
    EXPECT_TRUE(track.ArePoolsBegun());
    EXPECT_FALSE(track.ArePoolsFilled()) << "filled in slices, not in one frame";
    ASSERT_TRUE(RunUntil([&] { return track.ArePoolsFilled(); }, 20));
    EXPECT_EQ(Game().state(), GameController::State::Endless);
}

TEST_F(MorwenTest, TheUnlockPageIsStackedOnceForEachSpelledWord)
{
    BossUnlockEndScreen& page = *BossUnlockEndScreen::Instance();
    ASSERT_TRUE(RunUntil([] { return LetterPickupManager::Instance()->WordAvailable(); }, 40));
    EXPECT_FALSE(page.NeedToShow());
    EXPECT_FALSE(Morwen::IsUnlocked());

    LetterPickupManager& word = *LetterPickupManager::Instance();
    while (!word.TodayComplete())
        word.LetterCollected();
    EXPECT_TRUE(Morwen::IsUnlocked());
    EXPECT_TRUE(page.NeedToShow());
    EXPECT_TRUE(Profile().GetBool("BossUnlocked"));
    EXPECT_FALSE(page.NeedToShow());

    Profile().SetSettingCloud("BossUnlocked", false);  // as a new word does
    EXPECT_TRUE(page.NeedToShow());
}

// The cutscene camera draws her over the page, in the middle of it.
TEST_F(MorwenTest, TheUnlockPageShowsHerInTheMiddle)
{
    BossUnlockEndScreen::Instance()->ShowMenu();
    RunSeconds(2);
    const Ref<Transform> model = Boss().m_MorwenSub->FindDescendant("Model");
    ASSERT_TRUE(model);
    const Camera& camera = *CutsceneManager::Instance()->CutsceneCamera();
    ASSERT_TRUE(camera.GetObject().IsActiveInHierarchy());
    const Vec3 seen = camera.WorldToViewportPoint(model->Position() + kUp);
    EXPECT_GT(seen.z, 0);
    EXPECT_NEAR(seen.x, 0.5f, 0.15f);
    EXPECT_NEAR(seen.y, 0.6f, 0.15f);  // between the heading and the word, a little above the middle
}

}  // namespace
}  // namespace grumm
