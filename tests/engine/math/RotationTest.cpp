/*
 * Checks rotations by what they do to known directions and by turning them into other forms and
 * back. Results are compared as angles or moved vectors, since a quaternion and its negative are
 * the same turn.
 */
#include "engine/math/Rotation.h"

#include "Near.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

TEST(Rotation, EulerAnglesApplyZThenXThenY)
{
    EXPECT_TRUE(Near(FromEuler(0, 90, 0) * kForward, kRight));
    EXPECT_TRUE(Near(FromEuler(90, 0, 0) * kForward, kDown));
    // The turn about z takes right to up, then the one about x takes up to forward; in the other
    // order right would end at up.
    EXPECT_TRUE(Near(FromEuler(90, 0, 90) * kRight, kForward));
    EXPECT_TRUE(Near(FromEuler(90, 90, 0) * kUp, kRight));
}

TEST(Rotation, EulerAnglesReadBackPositive)
{
    // Pitch reads back within 90 degrees of level, so 120 becomes 60 with the other two angles
    // turned by 180. Straight down or up, yaw and roll turn about one axis and are merged into
    // yaw: 50 - 20 = 30 looking down, 50 + 20 = 70 looking up.
    const std::pair<Vec3, Vec3> cases[] = {{{-10, -20, -30}, {350, 340, 330}}, {{0, 360, 0}, {0, 0, 0}},
                                           {{0, 123, 45}, {0, 123, 45}},       {{120, 0, 0}, {60, 180, 180}},
                                           {{90, 50, 20}, {90, 30, 0}},        {{-90, 50, 20}, {270, 70, 0}}};
    for (const auto& [given, read] : cases)
        EXPECT_TRUE(Near(ToEuler(FromEuler(given)), read));
}

TEST(Rotation, EveryFormGivesTheSameTurnBack)
{
    RandomSource random(1);
    for (int i = 0; i < 500; ++i) {
        const Quat turn = random.Rotation();
        float degrees = 0;
        Vec3 axis = kZero;
        ToAngleAxis(turn, degrees, axis);
        ASSERT_LT(Angle(AngleAxis(degrees, axis), turn), 0.01f);
        ASSERT_LT(Angle(FromEuler(ToEuler(turn)), turn), 0.01f);
        ASSERT_LT(Angle(LookRotation(turn * kForward, turn * kUp), turn), 0.01f);
        ASSERT_TRUE(Near(FromToRotation(axis, turn * kUp) * axis, turn * kUp));
    }
}

TEST(Rotation, DegenerateDirections)
{
    EXPECT_EQ(LookRotation(kZero), kNoRotation);
    EXPECT_EQ(AngleAxis(30, kZero), kNoRotation);
    // The view direction is parallel to the default up vector here, so another one has to be
    // chosen.
    EXPECT_TRUE(Near(LookRotation(kUp) * kForward, kUp));
    EXPECT_TRUE(Near(FromToRotation(kForward, kBack) * kForward, kBack));
}

TEST(Rotation, BlendsGoTheShorterWay)
{
    // From 350 to 30 is 40 degrees through zero, not 320 back, so the middle is 10.
    const Quat from = FromEuler(0, 350, 0);
    const Quat to = FromEuler(0, 30, 0);
    EXPECT_TRUE(Near(ToEuler(Slerp(from, to, 0.5f)), {0, 10, 0}));
    EXPECT_TRUE(Near(ToEuler(Lerp(from, to, 0.5f)), {0, 10, 0}));
    EXPECT_TRUE(Near(ToEuler(Slerp(from, to, 2)), {0, 30, 0}));
    EXPECT_TRUE(Near(ToEuler(RotateTowards(from, to, 15)), {0, 5, 0}));
}

}  // namespace
}  // namespace engine
