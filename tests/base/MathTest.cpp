/*
 * Pins down the numeric helpers: fixed-point functions, integer and float curves, motion curves,
 * wrapping, boxes, planes and rotations. Most expected values are exact, because callers may
 * depend on the integers as they are, rounding and coarse steps included. The geometry checks need
 * no world and run as plain tests.
 */
#include "base/math/AnimationCurveExtensions.h"
#include "base/math/FxMath.h"
#include "base/math/FxMathTest.h"
#include "base/math/GeometryExtensions.h"
#include "base/math/IntegerAnimCurve.h"
#include "base/math/MathUtils.h"
#include "base/math/Motion.h"
#include "support/WorldTest.h"

namespace grumm {

namespace {

using FixedPoint = WorldTest;
using Curves = WorldTest;

// One is 4096, so 1.5 becomes 6144. Halves round to even: 1.5 and 2.5 steps both give 2. ToInt and
// Mul round down, so -1 stays -1, while Div cuts towards zero and gives -1365. Mul keeps the low
// 32 bits, which turns 2^32 into 0. Division by zero gives 0. The sine of a quarter turn, 6434, is
// 4080 and not 4096; a smoother sine would break this table.
TEST_F(FixedPoint, GivesItsExactIntegers)
{
    using namespace FxMath;
    // clang-format off
    const std::pair<int, int> cases[] = {
        {ToFixed(1.5f), 6144}, {ToFixed(0.5f / One), 0}, {ToFixed(1.5f / One), 2}, {ToFixed(2.5f / One), 2},
        {ToFixed(-1.5f / One), -2}, {ToInt(-1), -1}, {ToInt(4095), 0},
        {Mul(-1, 1), -1}, {Mul(1 << 30, 4 * One), 0}, {Div(4096, 12288), 1365}, {Div(-4096, 12288), -1365},
        {Div(5, 0), 0}, {FromParts(3, 250), 13312}, {FromParts(-1, 500), -2048}, {FromParts(1, 5), 4116},
        {DegToRadians(180 * One), 12867}, {RadToDegrees(12868), 180 * One},
        {Sqrt(4096), 4096}, {Sqrt(16384), 8192}, {Sqrt(409600), 40960},
        {Sin(0), 0}, {Sin(41), 35}, {Sin(81), 35}, {Sin(82), 0}, {Sin(409), 0}, {Sin(410), 357}, {Sin(6434), 4080},
        {Sin(12868), 214}, {Sin(19302), -4095}, {Sin(25736), -357}, {Sin(-1), -357}, {Cos(0), 4080},
        {Tan(0), 0}, {Tan(-6434), -2147479552},
        {Asin(0), 1}, {Asin(4096), 6434}, {Asin(2048), 2146}, {Asin(-4096), -6434}, {Atan(0), 1}, {Atan(4096), 3218},
        {Atan2(4096, 4096), 3218}, {Atan2(0, -4096), 12867}, {Atan2(4096, 0), 6434}, {Atan2(-4096, 0), -6434},
        {Atan2(-4096, -4096), -9650}, {Atan2(0, 0), 0},
    };
    // clang-format on
    for (const auto& row : cases)
        EXPECT_EQ(row.first, row.second) << "case " << &row - cases;
    EXPECT_THAT([] { Sqrt(-1); }, testing::ThrowsMessage<std::domain_error>("Input Error - less than zero"));
    // The input is -2.0 in fixed point, and the message gives its size without the sign.
    EXPECT_THAT([] { Asin(-8192); }, testing::ThrowsMessage<std::domain_error>("Bad Asin Input:2"));
}

TEST_F(FixedPoint, MeasuresItsOwnAccuracy)
{
    const Ref<FxMathTest> test = SpawnWith<FxMathTest>("{execute: true}");
    RunFrames();
    // The flag works as a button: one frame runs the measurements and clears it.
    EXPECT_FALSE(test->execute);
    EXPECT_TRUE(Logged("Passed Test 'Mul'  Failure rate: 0/1000 average error: "));
    // The text starts before the name and leaves out the verdict, so this holds whether Atan2
    // passed or not.
    EXPECT_TRUE(Logged(" Test 'Atan2'"));
}

TEST_F(Curves, IntegerCurveHoldsEachValue)
{
    // The keys are given out of order on purpose; the curve has to sort them by time.
    const IntegerKeyframe keys[] = {{10, 30}, {0, 10}, {5, 20}};
    IntegerAnimCurve curve(keys);
    // A value holds until the next key, so 7 still gives 20. Before the first key and after the
    // last, the end values hold.
    for (const auto& [time, value] : {std::pair{-1, 10}, {5, 20}, {7, 20}, {10, 30}, {11, 30}})
        EXPECT_EQ(curve.Evaluate(time), value);
    EXPECT_EQ(curve.ToAnimationCurve(false).Evaluate(7), 20);
    // Time 5 already has a key at index 1, so no second one is added. The key at 3 then takes
    // index 1, which makes four in total.
    EXPECT_EQ(curve.AddKey(5, 99), 1);
    EXPECT_EQ(curve.AddKey(3, 1), 1);
    EXPECT_EQ(curve.KeyCount(), 4);

    curve.postWrapMode = WrapMode::Loop;
    EXPECT_EQ(curve.Evaluate(11), 0);
    ExpectErrors({"Unsupported postWrapMode: Loop"});

    curve.FromAnimationCurve(Curve({{0.2f, -1.5f}}));
    // Both numbers go up to the next integer here: 0.2 to 1 and -1.5 to -1.
    EXPECT_EQ(std::pair(curve.GetKeyTime(0), curve.GetKeyValue(0)), std::pair(1, -1));
    // With true, times are read as fixed point, so 1 becomes 1/4096.
    EXPECT_EQ(curve.ToAnimationCurve(true).StartTime(), 1.0f / 4096);
}

TEST_F(Curves, ExtensionsMirrorChartAndMeasure)
{
    using namespace AnimationCurveExtensions;
    // An infinite tangent marks a step and keeps its sign, while the finite one is mirrored with
    // the value.
    EXPECT_EQ(MirrorY(Curve({{0, 2, 1, kInfinity}})).Keys()[0], (Keyframe{0, -2, -1, kInfinity}));
    EXPECT_EQ(Offset(Curve({{0, 2, 1, 3}}), 1, 1).Keys()[0], (Keyframe{1, 3, 1, 3}));
    // The area under y = x from 1 to 3 is (9 - 1) / 2 = 4, so the 2 is a length and not the end.
    EXPECT_FLOAT_EQ(AreaUnderCurve(Curve::Linear(0, 0, 4, 4), 1, 2, 5), 4);
    const Curve chart = CreateBarChart(Curve({{0, 5}, {1, 7}}), 0.5f);
    // The chart is 0 between the bars and outside them instead of running on from 5 to 7.
    for (const auto& [time, height] : {std::pair{-1.0f, 0.0f}, {0, 5}, {0.5f, 0}, {1, 7}, {2, 0}})
        EXPECT_EQ(chart.Evaluate(time), height);
}

TEST_F(Curves, MotionsAndWraps)
{
    // With 0 this is 3t² - 2t³: 0.1875 - 0.03125 = 0.15625 at a quarter.
    EXPECT_EQ(MotionCubic(0).Get(0.25f), 0.15625f);
    EXPECT_EQ(MotionCubic(0.5f).GetVelocity(1), 0.5f);
    EXPECT_EQ(MotionQuadratic(0.5f).Get(0.5f), 0.375f);
    // The curve is 0.5t + 0.5t², with velocity 0.5 + t. Time stops at 1, so 2 gives 1.5 and not
    // 2.5.
    EXPECT_EQ(MotionQuadratic(0.5f).GetVelocity(2), 1.5f);
    // Half turns keep their sign: 540 becomes 180 but -540 becomes -180.
    for (const auto& [angle, wrapped] : {std::pair{540.0f, 180.0f}, {-190, 170}, {-540, -180}, {360, 0}})
        EXPECT_EQ(MathUtils::WrapAngle(angle), wrapped);
    EXPECT_EQ(MathUtils::WrapInt(-1, 5), 4);
}

TEST(Geometry, BoxesTurnScaleAndMeetPlanes)
{
    const auto corners = Bounds_ToPoints::ToPoints({kZero, {2, 4, 6}});
    // The index works as three bits, for x, y and z: corner 1 is high in x, 2 in y and 4 in z.
    EXPECT_TRUE(corners[1] == Vec3(1, -2, -3) && corners[2] == Vec3(-1, 2, -3) && corners[4] == Vec3(-1, -2, 3));
    EXPECT_EQ(Bounds_ToPoints::Scale({{2, 0, 0}, Vec3(2)}, {2, 1, 1}, kZero), Bounds({4, 0, 0}, {4, 2, 2}));
    // The box turns about the pivot (1, 0, 0). Its centre lies 2 ahead of that in z, which a
    // quarter turn about up swings to x, giving (3, 0, 0); the sizes in x and z change places.
    const Bounds turned = Bounds_Rotate::Rotate({{1, 0, 2}, {1, 2, 3}}, AngleAxis(90, kUp), kRight);
    EXPECT_TRUE(Approximately(turned.center, {3, 0, 0}) && Approximately(turned.Size(), {3, 2, 1}));
    for (const auto& [bottom, cuts] : {std::pair{1.0f, false}, {0, true}, {-1, true}})
        EXPECT_EQ(Plane_IntersectsBounds::IntersectsBounds(Plane(), Bounds::FromMinMax({0, bottom, 0}, Vec3(2))), cuts);
}

TEST(Geometry, RotationComesBackOutOfItsMatrix)
{
    using Matrix44_GetRotation::GetRotation;
    // At 40 degrees w is the largest part of the quaternion, at 170 it is x, y or z, depending on
    // the axis. Reading it back from the matrix is thus tried with each of the four in the lead.
    for (const Vec3 axis : {Vec3(3, 1, 1), Vec3(1, 3, 1), Vec3(1, -1, 3)}) {
        for (const float angle : {40.0f, 170.0f}) {
            const Quat rotation = AngleAxis(angle, axis);
            EXPECT_LT(Matrix44_GetRotation::MaxDiff(GetRotation(ComposeMatrix(kOne, rotation, kOne)), rotation), 1e-5f);
        }
    }
    // Scale is not taken out: the diagonal adds up to 6, so w is √(1 + 6) / 2. For a true rotation
    // the matrix must be free of scale.
    EXPECT_FLOAT_EQ(GetRotation(ComposeMatrix(kZero, kNoRotation, Vec3(2))).w, std::sqrt(7.0f) / 2);
    EXPECT_TRUE(Approximately(QuaternionExtenstions::MirrorYZPlane(AngleAxis(30, kUp)), AngleAxis(-30, kUp)));
    EXPECT_NEAR(Vector3Utilities::SignedAngle(kRight, kForward, kUp), -90, 1e-4f);
}

}  // namespace

}  // namespace grumm
