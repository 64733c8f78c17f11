/*
 * Measures the hero's jumps and lane changes by swiping and then counting frames until the move is
 * over, and compares them with fixed figures at two speeds. ReachSpeed has to come first, because
 * the lengths and the time for a lane change depend on the speed. Each measurement ends with a
 * second of running, so that the next starts from a settled hero.
 */
#include "game/hero/RunTest.h"

namespace grumm {
namespace {

// The figures that the hero's header and content/README.md give for his handling. A retune that changes them fails
// here until the docs follow.
class Handling : public RunTest {
protected:
    // The track controller takes an offset on top of the minimum, not a speed: with a minimum of
    // 10, a wish for 16 becomes an offset of 6.
    void ReachSpeed(float velocity)
    {
        Game().endlessTrackController->SetGrummSpeedOffset(velocity - hero->MinVelocity());
        ASSERT_TRUE(RunUntil([&] { return std::abs(hero->CurrentVelocity() - velocity) < 0.3f; }, 30));
        Run(1);
    }

    struct Jump {
        float peak = 0;
        float air = 0;
        float length = 0;
    };

    Jump MeasureJump()
    {
        const float start = Position().z;
        Swipe(kUp);
        Jump jump;
        // The test for zero air time lets the loop take its first step even if he still counts as
        // on the ground.
        for (; !hero->OnGround() || jump.air == 0; jump.air += frameTime, Step())
            jump.peak = std::max(jump.peak, Position().y);
        jump.length = Position().z - start;
        Run(1);
        return jump;
    }

    // The seconds until he stands in the next lane, and the height that he reaches on the way.
    std::pair<float, float> MeasureLaneChange()
    {
        // Counted from where he stands, since nothing brings him back: the second case starts one
        // lane further right than the first.
        const float goal = Position().x + LaneWidth;
        Swipe(kRight);
        float time = 0;
        float top = 0;
        for (; Position().x < goal; time += frameTime, Step())
            top = std::max(top, Position().y);
        Run(1);
        return {time, top};
    }

    static constexpr float LaneWidth = 3;
};

TEST_F(Handling, TheJumpsAndTheLaneChangeTakeTheDocumentedTimeAndHeight)
{
    struct Case {
        float speed;
        Jump jump;
        Jump doubleJump;
        float laneChange;
    };
    // Height and air time are the same at both speeds. Only the length of a jump grows, from 15 m
    // to 28 m, and the lane change gets quicker.
    constexpr Case kCases[] = {
        {16, {3.0f, 0.88f, 15}, {5.1f, 1.33f, 22}, 0.18f},
        {30, {3.0f, 0.88f, 28}, {5.1f, 1.33f, 41}, 0.12f},
    };
    for (const Case& expected : kCases) {
        SCOPED_TRACE(expected.speed);
        ReachSpeed(expected.speed);
        const Jump jump = MeasureJump();
        EXPECT_NEAR(jump.peak, expected.jump.peak, 0.05);
        EXPECT_NEAR(jump.air, expected.jump.air, 0.02);
        EXPECT_NEAR(jump.length, expected.jump.length, 0.5);

        const auto [laneChange, top] = MeasureLaneChange();
        EXPECT_NEAR(laneChange, expected.laneChange, 0.01);
        EXPECT_EQ(top, 0) << "a change of lane lifts him";

        Give("Pickup_DoubleJump");
        const Jump high = MeasureJump();
        EXPECT_NEAR(high.peak, expected.doubleJump.peak, 0.05);
        EXPECT_NEAR(high.air, expected.doubleJump.air, 0.02);
        EXPECT_NEAR(high.length, expected.doubleJump.length, 0.5);
        // Otherwise the plain jump of the next case would be a double one.
        PickupManager::Instance()->EndPickup(ePickups::DoubleJump);
    }
}

}  // namespace
}  // namespace grumm
