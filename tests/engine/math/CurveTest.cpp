/*
 * Checks curves by values worked out by hand: shape between keys, wrapping past the ends, and key
 * order after edits.
 */
#include "engine/math/Curve.h"

#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Curve, SegmentsAreHermiteOrSteps)
{
    EXPECT_FLOAT_EQ(Curve::Linear(1, 10, 5, 30).Evaluate(2), 15);
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 4, 1).Evaluate(1), 0.15625f);

    // The keys come out of order, so the constructor has to sort them; an infinite outgoing
    // tangent holds a key's value up to the next key.
    const Curve steps({{2, 9}, {0, 3, 0, kInfinity}, {1, 7, 0, kInfinity}});
    EXPECT_EQ(steps.Evaluate(0.99f), 3);
    EXPECT_EQ(steps.Evaluate(1), 7);
    EXPECT_EQ(steps.Evaluate(2), 9);
}

TEST(Curve, EachEndWrapsItsOwnWay)
{
    Curve curve = Curve::Linear(1, 0, 5, 4);
    EXPECT_EQ(curve.Evaluate(-9), 0);
    EXPECT_EQ(curve.Evaluate(kInfinity), 4);
    curve.SetPreWrapMode(WrapMode::Loop);
    curve.SetPostWrapMode(WrapMode::PingPong);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 3);
    // Time 8 is 7 past the first key; folded back and forth over a length of 4 that is 1, so time
    // 2 and value 1.
    EXPECT_FLOAT_EQ(curve.Evaluate(8), 1);
    EXPECT_EQ(curve.Evaluate(kInfinity), 0);
}

TEST(Curve, OddInputIsHarmless)
{
    EXPECT_EQ(Curve().Evaluate(1), 0);
    EXPECT_EQ(Curve::Linear(0, 2, 1, 3).Evaluate(std::nanf("")), 2);
    Curve point = Curve::Constant(1, 1, 6);
    point.SetPostWrapMode(WrapMode::Loop);
    EXPECT_EQ(point.Evaluate(3), 6);
}

TEST(Curve, AddedKeysAreSortedAndSmoothed)
{
    Curve curve;
    curve.AddKey(0, 0);
    curve.AddKey(3, 4);
    EXPECT_EQ(curve.AddKey(1, 3), 1);
    EXPECT_EQ(curve.AddKey(1, 8), -1);
    // The middle key takes the mean of the slopes beside it, (3 + 0.5) / 2 = 1.75.
    EXPECT_EQ(curve, Curve({{0, 0, 3, 3}, {1, 3, 1.75f, 1.75f}, {3, 4, 0.5f, 0.5f}}));
    EXPECT_EQ(curve.MoveKey(0, {2, 0}), 1);
}

}  // namespace
}  // namespace engine
