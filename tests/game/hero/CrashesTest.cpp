/*
 * Puts obstacles in the hero's way and checks what a hit does to him, to the obstacle and to his
 * pickups, and how the run goes on afterwards. A table of outcomes gives one test for each row,
 * and the other tests play through longer sequences such as a revive, the tutorial or a second
 * stumble. They share RunInto, which collects the obstacle's events in one string. A revive is
 * tested in two steps: first the crash, then SaveMeResumeGame on the hero that it left behind.
 */
#include "game/collision/CollisionEventBroadcaster.h"
#include "game/hero/RunTest.h"
#include "metagame/revive/SaveMeScreen.h"

namespace grumm {
namespace {

using enum GrummController::eState;

// One row of the table: the tag that he hits, the pickup that he has at that time, and what must
// come of it. An empty pickup means that he runs unprotected.
struct Outcome {
    std::string_view tag;
    std::string_view pickup;
    GrummController::eState state;
    std::string_view messages = {};  // that the obstacle gets
    // Whether the invincibility is still on half a second after the hit. It is false as well in
    // the rows where he never had a helmet.
    bool keepsHelmet = false;
    // The name can change the outcome for the same tag: with a helmet, ObstacleLaneClosed leads to
    // Respawn as a Rock, but leaves him Running as a Tunnel Wall.
    std::string_view name = "Rock";
};

// GoogleTest finds this function by the type of its argument and uses it to show the row of a
// failed case, in place of the raw bytes.
void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << outcome.tag << ' ' << outcome.pickup;
}

constexpr std::string_view kHelmet = "Pickup_Invincibility";
constexpr std::string_view kFlight = "Pickup_Zuzezazidov";

// The rows go from no protection over the helmet to the flight. ObstacleBreakable shows the
// difference: it breaks and stops him when he has nothing, breaks and lets him run on with a
// helmet, and stays whole under a flight.
constexpr Outcome kOutcomes[] = {
    {"ObstacleFall", "", Damaged},
    {"ObstacleLaneClosed", "", Damaged},
    {"ObstacleIndestructable", "", Damaged},
    {"ObstacleBreakable", "", Damaged, "break "},
    {"ObstacleSemiBreakable", "", Damaged, "break "},
    {"ObstacleLaneWalker", "", Damaged, "break "},
    {"ObstacleExplode", "", Running, "break "},
    {"ObstacleNoKill", "", Running, "break "},
    {"ObstacleNoKill", "", Running, "", false, "Chicane Left"},
    {"ObstaclePlatform", "", Running},
    {"ObstacleLaneChaser", "", Running},
    {"ObstacleFall", kHelmet, Respawn},
    {"ObstacleLaneClosed", kHelmet, Respawn},
    {"ObstacleIndestructable", kHelmet, Respawn},
    {"ObstacleLaneClosed", kHelmet, Running, "", false, "Tunnel Wall"},
    {"ObstacleExplode", kHelmet, Running, "break "},
    {"ObstacleBreakable", kHelmet, Running, "break "},
    {"ObstacleLaneWalker", kHelmet, Running, "break "},
    {"ObstacleSemiBreakable", kHelmet, Running, "smash break "},
    {"ObstacleNoKill", kHelmet, Running, "break ", true},
    {"ObstaclePlatform", kHelmet, Running, "", true},
    {"ObstacleLaneChaser", kHelmet, Running, "", true},
    {"ObstacleBreakable", kFlight, Running},
    {"ObstacleNoKill", kFlight, Running, "break "},
};

class Crashes : public RunTest {
protected:
    // Puts an obstacle 2 m ahead, at 25 m too high to jump over, and runs on for 0.4 s. The place
    // is counted from where he is now, so it can be called repeatedly in one run. The messages add
    // up over the calls.
    void RunInto(std::string_view tag, std::string_view name = "Rock")
    {
        const Ref<SceneObject> obstacle = Put(tag, {0, 0, 2}, {2.4f, 25, 1}, LayerNumber(GameLayers::Obstacle), name);
        const Ref<CollisionEventBroadcaster> relay = obstacle->GetComponent<CollisionEventBroadcaster>();
        relay->TriggerBreak.Subscribe(relay.Get(), [this](const Ref<Collider>&) { messages += "break "; });
        relay->TriggerSmash.Subscribe(relay.Get(), [this](const Ref<Collider>&) { messages += "smash "; });
        Run(0.4f);
    }

    std::string messages;
};

class Outcomes : public Crashes, public testing::WithParamInterface<Outcome> {};

TEST_P(Outcomes, FollowFromTheTagAndFromWhatProtectsHim)
{
    const Outcome& expected = GetParam();
    if (!expected.pickup.empty())
        Give(expected.pickup);
    RunInto(expected.tag, expected.name);
    EXPECT_EQ(hero->GrummState(), expected.state);
    EXPECT_EQ(messages, expected.messages);
    Run(0.5f);  // the helmet's cooldown
    EXPECT_EQ(PickupManager::Instance()->Invincibility(), expected.keepsHelmet);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, Outcomes, testing::ValuesIn(kOutcomes));

TEST_F(Crashes, AStumbleSlowsHimAndAnotherIsACrashOnlyOnceTheBlinkingIsOver)
{
    RunInto("ObstacleExplode");
    EXPECT_LT(hero->CurrentVelocity(), 10);
    // This hit comes while he still blinks from the first and does not stop him. After 8 more
    // seconds the first stumble no longer counts against him either.
    RunInto("ObstacleExplode");
    Run(8);
    EXPECT_FALSE(hero->IsVulnerable());

    RunInto("ObstacleExplode");
    Run(2);
    EXPECT_EQ(hero->GrummState(), Running);
    // More than 2 s after the last stumble the blinking is over, but he is still vulnerable, so
    // the tag that only slowed him before is now a crash.
    RunInto("ObstacleExplode");
    EXPECT_EQ(hero->GrummState(), Damaged);
}

TEST_F(Crashes, AReviveRunsOnFromWhatBrokeWithThePickupsThatHeHad)
{
    Give("Pickup_Magnet");
    RunInto("ObstacleBreakable");
    // The crash takes the magnet away, and the revive below has to bring it back.
    EXPECT_FALSE(PickupManager::Instance()->Magnet());

    const float z = Position().z;
    hero->SaveMeResumeGame();
    // Read before another frame runs, as he speeds up again from this quarter.
    EXPECT_EQ(hero->CurrentVelocity(), hero->TargetVelocity() / 4);
    EXPECT_TRUE(PickupManager::Instance()->Magnet());
    EXPECT_TRUE(RunUntil([&] { return Position().z > z + 10; }));
    EXPECT_EQ(hero->GrummState(), Running);
}

// The shipped obstacles that a crash breaks without taking away, met at points across a frame's travel: a revive runs
// on through them, although his shorter sweep at the slow speed of a revive may miss one for a frame.
class ReviveAt : public Crashes, public testing::WithParamInterface<std::tuple<std::string_view, int>> {};

TEST_P(ReviveAt, RunsOnThroughTheShippedObstacleThatWasHit)
{
    const auto [name, eighths] = GetParam();
    // Moves the obstacle by eighths of what he covers in a frame, so that he meets it at different
    // points of his step. With 0.4 m a frame, the gaps run from 3 m to 3.35 m in steps of 0.05 m.
    const float gap = 3 + eighths * hero->CurrentVelocityDelta() / 8;
    const Ref<SceneObject> obstacle =
        Instantiate(Resources::Load<SceneObject>(fmt::format("Core/Objects/{}.collision", name)),
                    Position() * Vec3(1, 0, 1) + Vec3(0, 0, gap), kNoRotation);
    const float past = obstacle->GetTransform().Position().z + 1;
    // Also returns when he stops running, so the check below tells a crash from an obstacle that
    // he got past.
    RunTo(past);
    ASSERT_EQ(hero->GrummState(), Damaged);

    SaveMeScreen::Instance()->HideMenu();
    hero->SaveMeResumeGame();
    // Stops at a second crash too, instead of waiting for a place that he will not reach. The
    // result is not needed, since the two checks below tell the cases apart.
    RunUntil([&] { return Position().z > past || hero->GrummState() != Running; });
    EXPECT_EQ(hero->GrummState(), Running);
    EXPECT_GT(Position().z, past);
}

// Four obstacles at eight offsets each give 32 cases.
INSTANTIATE_TEST_SUITE_P(Crossings, ReviveAt,
                         testing::Combine(testing::Values("Barrier", "Arch", "Low", "Boulder"), testing::Range(0, 8)));

TEST_F(Crashes, AReviveFliesHimOverWhatDidNotBreakAndTheFlightCounts)
{
    RunInto("ObstacleIndestructable");
    // The z at which his counted distance would be 0. If he crashes at z 50 with 40 m counted,
    // this is 10, and a goal at z 90 must leave him with 80 m: the flight counts like a run.
    const float origin = Position().z - hero->Distance();
    const Vec3 goal = hero->GetNextRespawnPoint();
    hero->SaveMeResumeGame();
    EXPECT_TRUE(RunUntil([&] { return Position().y > 15; }));
    EXPECT_TRUE(RunUntil([&] { return hero->GrummState() == Running; }, 30));
    EXPECT_EQ(Position(), goal);
    EXPECT_NEAR(hero->Distance(), goal.z - origin, 0.1);
}

TEST_F(Crashes, AReviveInATunnelRunsOnInPlace)
{
    RunInto("ObstacleLaneClosed", "Tunnel Wall");
    ASSERT_EQ(hero->GrummState(), Damaged);
    hero->SaveMeResumeGame();
    // No frame has run since the revive: he is Running at once, without the flight that takes him
    // over other unbroken obstacles.
    EXPECT_EQ(hero->GrummState(), Running);
}

TEST_F(Crashes, HeSteersAgainAfterACrashThatCutAKnockersPushShort)
{
    // Stands 1 mm before the obstacle, so that the push to the left has hardly begun when the
    // crash ends it.
    Put("Trigger_Knocker", {0, 0, 1.999f}, {2, 5, 0.1f}, LayerNumber(GameLayers::Triggers), "KnockLeft");
    RunInto("ObstacleBreakable");
    ASSERT_EQ(hero->GrummState(), Damaged);
    SaveMeScreen::Instance()->HideMenu();
    hero->SaveMeResumeGame();
    ASSERT_TRUE(RunUntil([&, z = Position().z] { return Position().z > z + 5; }));
    Swipe(kRight);
    Run(0.5f);
    // One full lane to the right of the middle. Neither the push nor a lock on his steering may be
    // left over from before the crash.
    EXPECT_EQ(Position().x, 3);
}

TEST_F(Crashes, InTheTutorialHeIsPutBackInstead)
{
    Game().SetTutorialComplete(false);
    const float z = Position().z;
    RunInto("ObstacleIndestructable");
    EXPECT_EQ(hero->GrummState(), Running);
    // He is set back behind the place from which he ran into the obstacle, and no crash is left to
    // revive from.
    EXPECT_LT(Position().z, z);

    Put("Trigger_Tutorial", {0, 0, 1}, {20, 20, 0.1f}, LayerNumber(GameLayers::Triggers), "Tutorial_End(Clone)");
    Run(0.2f);
    EXPECT_TRUE(Game().tutorialComplete());
    // The distance starts again where the tutorial ends, so only the metres of the last 0.2 s may
    // be on it.
    EXPECT_LT(hero->Distance(), 4);
}

// A hint gives time to act on it: the game slows, and is back at full speed when its time is up. The last does not.
TEST_F(Crashes, ATutorialHintSlowsTheGameForAWhile)
{
    Game().SetTutorialComplete(false);
    Put("Trigger_Tutorial", {0, 0, 1}, {20, 20, 0.1f}, LayerNumber(GameLayers::Triggers), "Tutorial_Jump(Clone)");
    Run(0.5f);
    EXPECT_LT(Time::Scale(), 0.5f);
    const float slowed = Position().z;
    Run(0.5f);
    // Half a second at less than half speed covers less than a quarter of his velocity: at 16 m/s
    // under 4 m, where full speed would give 8.
    EXPECT_LT(Position().z - slowed, hero->CurrentVelocity() * 0.25f);

    ASSERT_GT(hero->SlowDownTime(), 0);
    Run(hero->SlowDownTime() + 0.1f);
    EXPECT_EQ(Time::Scale(), 1);

    Put("Trigger_Tutorial", {0, 0, 1}, {20, 20, 0.1f}, LayerNumber(GameLayers::Triggers), "Tutorial_End(Clone)");
    Run(0.5f);
    EXPECT_TRUE(Game().tutorialComplete());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(Crashes, AHelmetTakenWhileTheLastIsFlyingOffStaysOn)
{
    Give(kHelmet);
    RunInto("ObstacleBreakable");
    // Taken within the half second in which the first helmet comes off. The second that follows
    // outlasts this, so the end of the first must not hide the new one.
    Give(kHelmet);
    Run(1);
    EXPECT_TRUE(hero->GetTransform().FindDescendant("Helmet")->GetObject().IsActiveInHierarchy());
}

}  // namespace
}  // namespace grumm
