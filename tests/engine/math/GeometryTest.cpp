/*
 * Checks rays against planes and boxes, and how boxes grow and turn, with small numbers that can
 * be followed by hand.
 */
#include "engine/math/Geometry.h"

#include "Near.h"
#include "engine/math/Rotation.h"

namespace engine {
namespace {

TEST(Plane, RaysMeetItOnlyAhead)
{
    const Plane floor(kUp, Vec3(0, 2, 0));
    // The direction is nine long, yet the answer is 3: distances are in units of length, not
    // multiples of the direction given.
    EXPECT_EQ(floor.Raycast({{1, 5, 1}, kDown * 9.0f}), 3);
    EXPECT_EQ(floor.Raycast({kZero, kUp}), 2);
    EXPECT_FALSE(floor.Raycast({kZero, kDown}));
    EXPECT_FALSE(floor.Raycast({kZero, kRight}));
}

TEST(Bounds, Rays)
{
    const Bounds box({0, 0, 5}, {2, 2, 2});
    EXPECT_EQ(box.Raycast({kZero, kForward}), 4);
    EXPECT_EQ(box.Raycast({kRight, kForward}), 4);
    EXPECT_EQ(box.Raycast({box.center, kLeft}), 0);
    EXPECT_FALSE(box.Raycast({kZero, kBack}));
    EXPECT_FALSE(box.Raycast({kRight * 1.1f, kForward}));
    EXPECT_FALSE(box.Raycast({kZero, {1, 0, 1}}));
}

TEST(Bounds, GrowingAndTransforming)
{
    Bounds box;
    box.Encapsulate(Vec3(2, 4, 6));
    EXPECT_TRUE(box.Contains({2, 0, 6}));
    EXPECT_FALSE(box.Intersects({{4, 0, 0}, kOne}));

    // Scaled, x spans 0 to 4; the quarter turn then sends z onto x and x onto -z, and the move
    // lifts y by 1.
    const Bounds moved = box.Transformed(ComposeMatrix(kUp, FromEuler(0, 90, 0), {2, 1, 1}));
    EXPECT_TRUE(Near(moved.Min(), {0, 1, -4}));
    EXPECT_TRUE(Near(moved.Max(), {6, 5, 0}));
}

}  // namespace
}  // namespace engine
