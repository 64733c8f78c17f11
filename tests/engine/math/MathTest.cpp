/*
 * Checks the scalar and vector helpers mainly at their edges: halves, NaN, overflow, zero vectors,
 * opposite directions and a paused frame.
 */
#include "engine/math/Math.h"

#include "Near.h"

namespace engine {
namespace {

TEST(Math, CuttingAndRounding)
{
    // Halves go to the even neighbour, so 2.5 gives 2 while -3.5 gives -4.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(-3.5f), -4);
    EXPECT_EQ(TruncateToInt(-1.9f), -1);
    EXPECT_EQ(TruncateToInt(std::nanf("")), 0);
    // 2^31 is one more than an int holds, so the result stops at the largest int instead of
    // wrapping.
    EXPECT_EQ(TruncateToInt(2147483648.0f), INT32_MAX);
    EXPECT_EQ(TruncateToLong(-kInfinity), INT64_MIN);
}

TEST(Math, ApproximatelyIsRelative)
{
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Approximately(0, 0));
    EXPECT_FALSE(Approximately(1e-9f, 0));
}

TEST(Math, WrappingAndBlending)
{
    EXPECT_EQ(Repeat(-1, 3), 2);
    EXPECT_EQ(PingPong(4, 3), 2);
    EXPECT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_EQ(Lerp(2, 4, 7), 4);
    EXPECT_EQ(InverseLerp(4, 0, 1), 0.75f);
    EXPECT_EQ(MoveTowards(1, -1, 5), -1);
}

TEST(Math, SmoothDampArrivesWithoutOvershootAndRestsWhilePaused)
{
    float position = 0;
    // The starting speed of 100 would carry the value past 10 within a few frames if overshoot
    // were not cut off.
    float velocity = 100;
    EXPECT_EQ(SmoothDamp(position, 10, velocity, 0.3f, 0), 0);
    for (int frame = 0; frame < 120; ++frame) {
        position = SmoothDamp(position, 10, velocity, 0.3f, 1 / 60.0f);
        ASSERT_LE(position, 10);
    }
    EXPECT_NEAR(position, 10, 1e-3f);
}

TEST(Math, VectorsWithoutADirectionAreHarmless)
{
    EXPECT_EQ(Normalized(kZero), kZero);
    EXPECT_EQ(Angle(kZero, kUp), 0);
    EXPECT_EQ(Project(kOne, kZero), kZero);
    EXPECT_TRUE(Near(Slerp(kZero, kUp, 0.5f), kUp * 0.5f));
}

TEST(Math, SlerpTurnsAndStretches)
{
    // Length is blended apart from direction: halfway between 1 and 3 it is 2, which is (1, 1, 0)
    // times the root of 2.
    EXPECT_TRUE(Near(Slerp(kRight, kUp * 3.0f, 0.5f), Vec3(1, 1, 0) * std::sqrt(2.0f)));
    // Opposite vectors leave the plane of the turn open, so the test asks for the angle alone.
    EXPECT_NEAR(Angle(Slerp(kUp, kDown, 0.5f), kUp), 90, 1e-3f);
    EXPECT_NEAR(SignedAngle(kForward, kLeft, kUp), -90, 1e-3f);
}

}  // namespace
}  // namespace engine
