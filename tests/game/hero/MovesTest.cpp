/*
 * Steers the hero with swipes over an open plain and checks where each move takes him: lanes,
 * jumps, ducks, roofs, tunnels, flights and boosts. Most tests put up boxes ahead of him, swipe at
 * a set time or place, run some frames and read his position or state. Lanes are 3 m apart with
 * the middle one at x 0. The later tests check the trail that followers take and the curve that
 * turns speed over time into speed over distance.
 */
#include "game/follow/FollowManager.h"
#include "game/hero/RunTest.h"
#include "game/hero/SpeedTimeCurve.h"

namespace grumm {
namespace {

using enum GrummController::eState;

constexpr std::string_view kSolid = "ObstacleIndestructable";
constexpr float kRoof = 2.6f;

class Moves : public RunTest {
protected:
    // A ramp from 5 m ahead, and two wagons. Gives the z at which they end.
    float PutTrain()
    {
        // The ramp rises 2.6 m over 8 m, about 18 degrees, which makes its surface 8.42 m long.
        const float slope = std::atan2(kRoof, 8.0f) * kRadToDeg;
        Transform& ramp =
            Put("ObstaclePlatform", {0, 0, 0}, {2.4f, 0.01f, 8.42f}, LayerNumber(GameLayers::Track))->GetTransform();
        // Put can only place upright boxes, so the ramp is placed again here. Its middle, 9 m
        // ahead at half the roof's height, makes it run from 5 m to 13 m, where the first wagon
        // begins.
        ramp.SetPositionAndRotation({0, kRoof / 2, Position().z + 9}, FromEuler(-slope, 0, 0));
        Put(kSolid, {0, 0, 13}, {2.4f, kRoof, 9});
        Put(kSolid, {0, 0, 22}, {2.4f, kRoof, 9});
        return Position().z + 31;
    }
};

TEST_F(Moves, ASwipeMovesHimAtOnceAndCanBeChainedOrTakenBack)
{
    Swipe(kLeft);
    // No Run in between: the frame that recognises the swipe already moves him.
    EXPECT_LT(Position().x, 0);
    Swipe(kRight);
    Run(0.5f);
    EXPECT_EQ(Position().x, 0);

    Swipe(kRight);
    // The second swipe comes while he is still changing lanes and is added to the first: two
    // lanes, x 6.
    Swipe(kRight);
    Run(0.6f);
    EXPECT_EQ(Position().x, 6);

    hero->SetControlState(GrummController::eControlState::Invert);
    Swipe(kRight);
    Run(0.3f);
    // Inverted, a swipe to the right takes him one lane to the left, from 6 to 3.
    EXPECT_EQ(Position().x, 3);
}

TEST_F(Moves, AClosedLaneRefusesHimAndAKnockerDoesNotLeaveHimStuckThere)
{
    // Covers x from -3 to -2, in the left lane only, and starts behind him so that he is beside it
    // from the first frame.
    Put("ObstacleLaneClosed", {-2.5f, 0, -5}, {1, 30, 100});
    Swipe(kLeft);
    Put("Trigger_Knocker", {0, 0, 2}, {2, 5, 0.1f}, LayerNumber(GameLayers::Triggers), "KnockLeft");
    Run(0.5f);
    EXPECT_EQ(Position().x, 0);
    EXPECT_FALSE(hero->IsVulnerable());

    Swipe(kRight);
    Run(0.3f);
    EXPECT_EQ(Position().x, 3);
    // The same push with a free lane beside him does move him, from 3 to 0.
    Put("Trigger_Knocker", {3, 0, 2}, {2, 5, 0.1f}, LayerNumber(GameLayers::Triggers), "KnockLeft");
    Run(0.5f);
    EXPECT_EQ(Position().x, 0);
}

TEST_F(Moves, HeBouncesOffASideAndASecondBumpSoonAfterIsACrash)
{
    // Fills the right lane for 300 m, so that each swipe in this test meets it.
    Put(kSolid, {3, 0, -5}, {2.4f, kRoof, 300});
    Swipe(kRight);
    Run(0.5f);
    EXPECT_EQ(Position().x, 0);
    EXPECT_TRUE(hero->IsVulnerable());

    // Long enough for the first bump to be forgotten: the next one counts as a first again, and
    // only the one right after it is a crash.
    Run(4);
    Swipe(kRight);
    Run(0.5f);
    EXPECT_EQ(hero->GrummState(), Running);
    Swipe(kRight);
    Run(0.5f);
    EXPECT_EQ(hero->GrummState(), Damaged);
}

TEST_F(Moves, AJumpFollowsThePathThatCoinsAreLaidOnAndOneAskedForInTheAirWaits)
{
    // At a speed of 1, the z of the path is the time in seconds, which is why it can be compared
    // with the measured time below.
    const auto path = hero->CalculateApproxLocalJumpPositions(frameTime, 1, eJumpType::Standard, true);
    Swipe(kUp);
    float top = 0;
    // Starts at one frame, because the jump began in the last frame of the swipe.
    float time = frameTime;
    for (; !hero->OnGround(); time += frameTime, Step())
        top = std::max(top, Position().y);
    EXPECT_NEAR(top, 3, 0.05);
    EXPECT_NEAR(top, path.maxY, 0.01);
    EXPECT_NEAR(time, 0.9, 0.03);
    EXPECT_NEAR(time, path.positions.back().z, 0.02);

    Swipe(kUp);
    Swipe(kUp);
    // The first jump takes 0.9 s, so at 1.3 s he can be this high only in a second one, close to
    // its top.
    Run(1.3f);
    EXPECT_GT(Position().y, 2.5f);
}

TEST_F(Moves, ADuckInTheAirSlamsHimIntoADuck)
{
    Swipe(kUp);
    // Near the top of the jump, from where he would need about another half second to land by
    // himself.
    Run(0.35f);
    Swipe(kDown);
    Run(0.1f);
    EXPECT_TRUE(hero->OnGround());
    Run(0.35f);
    EXPECT_TRUE(hero->GetDuckingState());
    Run(0.1f);
    EXPECT_FALSE(hero->GetDuckingState());
}

TEST_F(Moves, HeCanStillJumpJustAfterRunningOffARoof)
{
    for (const auto& [delay, jumps] : {std::pair(0.05f, true), std::pair(0.2f, false)}) {
        // Stops just past the edge of the last wagon, when he has nothing under him. The delay
        // then decides: after 0.05 s a jump is still granted, after 0.2 s it is not.
        RunTo(PutTrain() + 0.3f);
        Run(delay);
        Swipe(kUp);
        EXPECT_EQ(hero->VerticalSpeed() > 0, jumps) << delay;
        Run(2);
    }
}

TEST_F(Moves, ATunnelKeepsAHighJumpUnderItsRoofUntilItsExit)
{
    const auto topOfJumpAfter = [this](std::string_view gate) {
        Put("Trigger_TallTunnel", {0, 0, 2}, {2, 5, 0.1f}, LayerNumber(GameLayers::Triggers), gate);
        Run(0.3f);
        Swipe(kUp);
        float top = 0;
        for (; !hero->OnGround(); Step())
            top = std::max(top, Position().y);
        return top;
    };
    Give("Pickup_DoubleJump");
    // The roof cuts the double jump off at exactly 4 m. Past the exit the same jump reaches its
    // full height again.
    EXPECT_EQ(topOfJumpAfter("TunnelEnter"), 4);
    EXPECT_NEAR(topOfJumpAfter("TunnelExit"), 5, 0.1);
}

TEST_F(Moves, APitDoesNotCarryHim)
{
    // Its top is at 0.2 m and it is 30 m long, so he comes down on it, and it must not hold him
    // like a roof.
    Put("ObstacleFall", {0, -1, 6}, {2.4f, 1.2f, 30});
    Swipe(kUp);
    Run(1.2f);
    EXPECT_EQ(hero->GrummState(), Damaged);
}

TEST_F(Moves, TheSameMovesClearTheSameObstaclesAtAnyFrameRate)
{
    for (const float rate : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(rate);
        // Step and Run both use this, so the rest of the loop plays the same way at each rate.
        frameTime = 1 / rate;
        const float start = Position().z;
        // One obstacle for each move: 1 m high to jump over, a gap of 1.5 m to duck under, and a
        // wall of 5 m to go round. The last swipe, at 60 m, comes after the wall's end at 57 m.
        Put(kSolid, {0, 0, 15}, {2.4f, 1, 0.5f});
        Put(kSolid, {0, 1.5f, 35}, {2.4f, 4, 0.5f});
        Put(kSolid, {0, 0, 55}, {2.4f, 5, 2});
        for (const auto& [z, direction] : {std::pair(7, kUp), {30, kDown}, {47, kLeft}, {60, kRight}}) {
            RunTo(start + float(z));
            Swipe(direction);
        }
        Run(0.4f);

        const float end = PutTrain();
        RunTo(end - 2);
        EXPECT_NEAR(Position().y, kRoof, 0.01);
        EXPECT_TRUE(hero->OnGround());
        Run(1);
        EXPECT_EQ(Position().y, 0);

        // And onto a roof from the air.
        Put(kSolid, {0, 0, 10}, {2.4f, kRoof, 20});
        RunTo(Position().z + 1);
        Swipe(kUp);
        Run(1);
        EXPECT_NEAR(Position().y, kRoof, 0.01);
        Run(1.5f);
        ASSERT_EQ(hero->GrummState(), Running);
        // He would still be vulnerable after a recent scrape, so this also rules out a touch that
        // did not stop him.
        ASSERT_FALSE(hero->IsVulnerable());
    }
}

TEST_F(Moves, AFlightLiftsHimOverEverythingAndSetsHimDownAgain)
{
    Put(kSolid, {0, 0, 2}, {2.4f, 1, 1});
    Give("Pickup_Zuzezazidov");
    Run(2);
    Swipe(kDown);
    Run(0.2f);
    // The swipe down does not bring him down from the flight.
    EXPECT_NEAR(Position().y, 16, 0.01);
    EXPECT_EQ(hero->CurrentVelocity(), 30);
    EXPECT_TRUE(RunUntil([&] { return hero->OnGround(); }, 60));
    EXPECT_EQ(hero->GrummState(), Running);
    EXPECT_EQ(hero->AnimationPrefix(), GrummController::eAnimationPrefix::Trolley);
}

TEST_F(Moves, AStartBoostCoversThePlannedTrackAndCountsItFourfold)
{
    const float planned = hero->CalculateStartBoostDistances(5);
    const float track = hero->DistanceUnscaled();
    const float counted = hero->Distance();
    Give("Pickup_BoostStart");
    Run(5);
    EXPECT_NEAR(hero->DistanceUnscaled() - track, planned, 3);
    // The counted distance grows by four times the track, and so does the tolerance: 4 x 3 = 12.
    EXPECT_NEAR(hero->Distance() - counted, 4 * planned, 12);
}

TEST_F(Moves, AFollowerTakesTheWayThatHeTook)
{
    Transform& follower = Spawn("{}")->GetTransform();
    Swipe(kLeft);
    Run(0.4f);
    // 2 m back on his trail he was already in the left lane, while 12 m back he had not yet
    // swiped.
    FollowManager::Instance()->UpdateDistance(2, follower);
    EXPECT_EQ(follower.Position().x, -3);
    EXPECT_NEAR(follower.Position().z, Position().z - 2, 0.01);
    FollowManager::Instance()->UpdateDistance(12, follower);
    EXPECT_EQ(follower.Position().x, 0);

    const Vec3 last = follower.Position();
    // Further back than his trail goes: the follower stays where it was.
    FollowManager::Instance()->UpdateDistance(100, follower);
    EXPECT_EQ(follower.Position(), last);
}

TEST(SpeedTimeCurve, TheAreaUnderARampIsTheDistanceRun)
{
    const Curve speeds = SpeedTimeCurve::CreateCurveOfArea(Curve::Linear(0, 0, 1, 1), 0, 1, 100, 10, 180, 10);
    // Speed rises from 10 to 20 in 180 s, on average 15, and 180 x 15 = 2700. The keys are thus
    // placed by distance, not by time.
    EXPECT_NEAR(speeds.Keys().back().time, 2700, 0.1);
    EXPECT_NEAR(speeds.Keys().back().value, 19.95, 0.001);
}

}  // namespace
}  // namespace grumm
