#include "endless/EndlessTrackController.h"
#include "engine/physics/Collider.h"
#include "game/GameLayers.h"
#include "game/boss/BossTrackController.h"
#include "game/boss/BossWalkers.h"
#include "game/boss/Morwen.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/input/EventCamera.h"
#include "metagame/results/ScoreEndFlow.h"
#include "metagame/revive/SaveMeScreen.h"
#include "support/GameTest.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/UI.h"

#include <fmt/format.h>

namespace grumm {
namespace {

using Attack = Morwen::eAttackState;

// The whole game and the real battle. Her boulders and the chase's obstacles are harmless here, so that the hero
// crashes only where a test has him crash, and the rocks of a
// phase are thrown back by her own debug play, so a battle takes a fixed course: a lane-walker phase that runs out of
// cycles, a chase, and a second lane-walker phase in which she is beaten.
class BattleTest : public GameTest {
protected:
    void SetUp() override
    {
        Launch();
        Profile().SetSettingCloud("TutorialComplete", true);
        Profile().SetSettingCloud("TutorialBoss", tutorialDone);
        Profile().SetSettingCloud("Currency_Gems", 50);
        Boot();
        StartRun();
        EnterBattle();
    }

    static Morwen& Boss() { return *Morwen::Instance(); }
    static GrummController& Hero() { return *GrummController::Instance(); }

    void EnterBattle()
    {
        RunSeconds(2);
        Game().StartBoss();
        Await(State::Boss);
        phase = 0;
    }

    // One frame, in which the boulders are made harmless and the second lane-walker phase is won.
    void Step()
    {
        for (const Ref<Collider>& collider : World::FindComponents<Collider>())
            if (collider->GetObject().Tag().starts_with("Obstacle") && collider->Name() != "Block")
                collider->SetEnabled(false);
        if (Boss().AttackState() == Attack::Chase)
            phase = 1;
        Boss().m_DebugAutoPlay = phase == 1 && Boss().AttackState() == Attack::LaneWalkers;
        RunFrames(1);
    }

    bool StepUntil(const std::function<bool()>& condition, float seconds = 120)
    {
        for (int frame = 0; frame < RoundToInt(seconds / HeadlessHost::kFrameSeconds); ++frame) {
            if (condition())
                return true;
            Step();
        }
        return condition();
    }

    void ReachAttack(Attack attack)
    {
        ASSERT_TRUE(StepUntil([=] { return Boss().AttackState() == attack; }))
            << "the battle waits in " << EnumName(Boss().AttackState()) << " for " << EnumName(attack);
    }

    // The battle is won and the run goes on in the endless track.
    void ExpectBattleEnds()
    {
        ASSERT_TRUE(StepUntil([] { return Game().state() == State::Endless; }, 180))
            << "the battle stalls in " << EnumName(Boss().AttackState()) << ", the game in " << EnumName(Game().state())
            << (Hero().DamageCollider() ? ", he ran into " + Hero().DamageCollider()->GetObject().Path() : "");
        EXPECT_EQ(Boss().AttackState(), Attack::Complete);
        EXPECT_EQ(Boss().ActiveWalkerCount(), 0);
        EXPECT_TRUE(Game().endlessTrackController->GetObject().IsActiveInHierarchy());
        EXPECT_TRUE(RunUntil([] { return Hero().GrummState() == GrummController::eState::Running; }, 10));
    }

    // Runs him into a breakable block just ahead in his lane.
    void Crash()
    {
        const Vec3 at = Hero().GetGrummCollisionFront() + kForward * 3.0f;
        Spawn(fmt::format("{{tag: ObstacleBreakable, layer: {}, position: [{}, 1, {}], components: {{BoxCollider: "
                          "{{m_Size: [2, 2, 1]}}, CollisionEventBroadcaster: {{}}}}}}",
                          LayerNumber(GameLayers::Obstacle), Hero().CurrentLane(), at.z),
              "Block");
        ASSERT_TRUE(RunUntil([] { return Hero().GrummState() == GrummController::eState::Damaged; }, 3));
        // What breaks is gone once he runs on.
        Destroy(World::Find("Block"));
    }

    void Revive()
    {
        ASSERT_TRUE(RunUntil([] { return SaveMeScreen::Instance()->IsScreenActive(); }, 5));
        RunSeconds(1);
        SaveMeScreen::Instance()->SaveMeWithGems();
        ASSERT_TRUE(RunUntil([] { return Hero().GrummState() == GrummController::eState::Boss; }, 5));
    }

    // A new run and a new battle begin as the first did, with nothing left of the last.
    void ExpectAFreshBattle()
    {
        Await(State::MainMenu);
        EXPECT_EQ(Boss().AttackState(), Attack::Complete);
        EXPECT_EQ(Boss().ActiveWalkerCount(), 0);
        EXPECT_EQ(Time::Scale(), 1);
        RunSeconds(1);
        Strike(Key::Enter);
        Await(State::Endless);
        EnterBattle();
        ReachAttack(Attack::LaneWalkers);
        EXPECT_EQ(Boss().MorwenLife(), 5);
        EXPECT_EQ(Boss().NumReturned(), 0);
        EXPECT_EQ(Boss().LaneWalkerLoopCount(), 0);
        ExpectBattleEnds();
    }

    // Taps the first target that shows, as a player would; false when none does in time.
    bool TapATarget()
    {
        Ref<SceneObject> target;
        const bool shows = StepUntil(
            [&] {
                for (int lane = 1; lane <= 3 && !target; ++lane)
                    target = World::Find(fmt::format("ManagedSprite Target{}", lane));
                return bool(target);
            },
            30);
        if (!shows)
            return false;
        RunFrames(2);
        host.input.MoveMouse(ScreenPointOf(*target).value());
        host.input.Press(MouseButton::Left);
        RunFrames(1);
        host.input.Release(MouseButton::Left);
        RunFrames(2);
        return true;
    }

    int phase = 0;
    bool tutorialDone = true;
};

// A first battle, which teaches the tap with a hand beside each glowing rock.
class FirstBattleTest : public BattleTest {
protected:
    FirstBattleTest() { tutorialDone = false; }
};

// The states in which the hero runs in the battle, and so can crash, pause or quit.
constexpr Attack kStates[] = {Attack::LaneWalkersIntro, Attack::LaneWalkers, Attack::Idle,
                              Attack::Switch,           Attack::Chase,       Attack::Rewards};

class InEveryState : public BattleTest, public testing::WithParamInterface<Attack> {};

TEST_P(InEveryState, ACrashWithAReviveGoesOnWithTheBattle)
{
    ReachAttack(GetParam());
    Crash();
    EXPECT_EQ(Boss().ActiveWalkerCount(), 0);
    Revive();
    ExpectBattleEnds();
    EXPECT_EQ(Profile().GetInt("Boss_Count"), 1);
}

TEST_P(InEveryState, APauseHoldsTheBattleAndResumesIt)
{
    ReachAttack(GetParam());
    const Attack paused = Boss().AttackState();
    Strike(Key::Escape);
    ASSERT_TRUE(PauseMenu::Instance()->IsScreenActive());
    RunSeconds(8);
    EXPECT_EQ(Boss().AttackState(), paused);
    PauseMenu::Instance()->PauseMenuBackCallback();
    ExpectBattleEnds();
}

TEST_P(InEveryState, QuittingLeavesNothingForTheNextRun)
{
    ReachAttack(GetParam());
    Strike(Key::Escape);
    ASSERT_TRUE(PauseMenu::Instance()->IsScreenActive());
    UI::Instance()->PauseMenuExitYesCallback();
    ExpectAFreshBattle();
    EXPECT_EQ(Profile().GetInt("Boss_Count"), 1);
}

INSTANTIATE_TEST_SUITE_P(Battle, InEveryState, testing::ValuesIn(kStates),
                         [](const testing::TestParamInfo<Attack>& info) { return std::string(EnumName(info.param)); });

TEST_F(BattleTest, ARockInFlightWhenHeCrashesIsForgottenAndLaterStrikesGoOn)
{
    ReachAttack(Attack::LaneWalkers);
    ASSERT_TRUE(TapATarget());
    ASSERT_EQ(Boss().NumReturned(), 1);
    Crash();
    Revive();
    EXPECT_EQ(Boss().NumReturned(), 0);

    const int life = Boss().MorwenLife();
    ASSERT_TRUE(TapATarget());
    ASSERT_TRUE(StepUntil([&] { return Boss().MorwenLife() < life; }, 3));
    // The strike starts the cycles again, and the phase runs to its end.
    EXPECT_TRUE(StepUntil([] { return Boss().AttackState() != Attack::LaneWalkers; }, 60));
}

// Her last hit waits for her defeat to play before the rewards; a crash in that wait must not lose the step.
TEST_F(BattleTest, ACrashAsSheIsBeatenStillLeadsToTheRewards)
{
    ReachAttack(Attack::Chase);
    ASSERT_TRUE(StepUntil([] { return Boss().AttackState() == Attack::LaneWalkers && Boss().MorwenLife() == 0; }))
        << EnumName(Boss().AttackState()) << " " << Boss().MorwenLife();
    Crash();
    Revive();
    ExpectBattleEnds();
    EXPECT_EQ(Profile().GetInt("Boss_Count"), 1);
}

// Her life shows on the bar and in the hearts, and both go down with each strike.
TEST_F(BattleTest, EachStrikeShortensHerLifeBar)
{
    ReachAttack(Attack::LaneWalkers);
    RunFrames(1);
    const Ref<SceneObject> life = World::Find("HUD/Boss/Corner/Life");
    ASSERT_TRUE(life);
    const Ref<Sprite> fill = World::Find("HUD/Boss/Corner/Life/Fill")->GetComponent<Sprite>();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1);
    ASSERT_TRUE(TapATarget());
    ASSERT_TRUE(StepUntil([] { return Boss().MorwenLife() < 5; }, 3));
    RunFrames(1);
    EXPECT_TRUE(life->IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(fill->FillAmount(), float(Boss().MorwenLife()) / 5);
}

// The hand that teaches the tap goes along with its rock as the rock overtakes him, not where the rock set off.
TEST_F(FirstBattleTest, EachHandStaysBesideItsRock)
{
    ReachAttack(Attack::LaneWalkers);
    int checked = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        Step();
        for (int lane = 1; lane <= 3; ++lane) {
            const Ref<SceneObject> target = World::Find(fmt::format("ManagedSprite Target{}", lane));
            const Ref<SceneObject> hand = World::Find(fmt::format("Boss/Targets/Marker{}/Hand", lane));
            if (!target || !hand)
                continue;
            const std::optional<Vec2> rock = ScreenPointOf(*target);
            if (!rock)
                continue;
            const std::optional<Vec2> beside = ScreenPointOf(*hand);
            ASSERT_TRUE(beside) << "the hand of lane " << lane << " is off the screen";
            EXPECT_LT(glm::distance(*rock, *beside), 120) << "lane " << lane << ", frame " << frame;
            ++checked;
        }
    }
    EXPECT_GE(checked, 60) << "too few rocks showed with their hands";
}

TEST_F(BattleTest, ACrashThatEndsTheRunLeavesNothingForTheNextRun)
{
    ReachAttack(Attack::LaneWalkers);
    ASSERT_TRUE(StepUntil([] { return Boss().ActiveWalkerCount() > 0; }));
    Crash();
    ASSERT_TRUE(RunUntil([] { return SaveMeScreen::Instance()->IsScreenActive(); }, 5));
    ASSERT_TRUE(RunUntil([] { return Game().state() == State::Result; }, 20));
    // Through the pages after the run, the announcement of her among them, to the score's way home.
    for (int page = 0; page < 8 && UIScreen::TopScreen() != ScoreEndFlow::Instance(); ++page) {
        RunSeconds(2);
        if (const Ref<EndFlowScreen> top = UIScreen::TopScreen().As<EndFlowScreen>();
            top && top != ScoreEndFlow::Instance())
            top->Next();
    }
    RunSeconds(3);
    ScoreEndFlow::Instance()->ContinuePressed();
    ExpectAFreshBattle();
}

}  // namespace
}  // namespace grumm
