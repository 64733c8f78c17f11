/*
 * Checks sweeps and overlaps of boxes, capsules and balls. Thousands of drawn cases are compared
 * with a slow search that measures the gap between two shapes, and a few cases worked out by hand
 * cover rays and turned boxes. The draws have a fixed seed, so a failing case number means the
 * same shapes on the next run.
 */
#include "engine/physics/Shape.h"

#include "engine/math/Near.h"
#include "engine/math/Rotation.h"

#include <random>

namespace engine {
namespace {

constexpr float kMillimetre = 1e-3f;

// The least value of a convex function between 0 and `end`.
template <class Function>
float Least(float end, Function function)
{
    float low = 0;
    float high = end;
    for (int i = 0; i < 36; ++i) {
        const float third = (high - low) / 3;
        if (function(low + third) < function(high - third))
            high -= third;
        else
            low += third;
    }
    return function(low);
}

// Takes the point into the shape's own axes, where the nearest point of the box is a plain clamp.
// Inside a sharp box this gives 0 and not a depth, so results near 0 mean touching or overlapping.
float DistanceTo(const Shape& shape, Vec3 point)
{
    const Vec3 local = Inverse(shape.rotation) * (point - shape.center);
    return Distance(local, glm::clamp(local, -shape.extents, shape.extents)) - shape.radius;
}

// By search, so that it shares nothing with what is tested.
float GapBetween(const Shape& capsule, Vec3 travel, const Shape& other)
{
    const Vec3 half = capsule.rotation * capsule.extents;
    // Walks the capsule's axis from one end to the other, as t - 1 runs from -1 to 1. The distance
    // from a convex shape along a line is convex, as the search needs.
    return Least(2, [&](float t) { return DistanceTo(other, capsule.center + travel + half * (t - 1)); }) -
           capsule.radius;
}

class SweepTest : public testing::Test {
protected:
    // Uses the generator's raw numbers, since the standard fixes those but leaves the results of
    // its distributions to each library.
    float Draw(float min, float max) { return Lerp(min, max, static_cast<float>(m_Random() % 100000) / 1e5f); }
    // The braces matter: they fix the order of the three draws, which an ordinary function call
    // would leave open.
    Vec3 DrawVector(float limit) { return Vec3{Draw(-limit, limit), Draw(-limit, limit), Draw(-limit, limit)}; }

    // Upright shapes lie flat against each other, which is the hard case, and the usual one on a track.
    Shape DrawTarget(int kind, bool upright)
    {
        Shape target{DrawVector(3), upright ? kNoRotation : FromEuler(DrawVector(180))};
        const Vec3 size = glm::abs(DrawVector(2));
        // In order: a box, a long thin slab, a plate without height, an upright capsule and a
        // ball. The first three have sharp edges, the last two need a radius.
        const std::array<Vec3, 5> extents{size, size * Vec3(3, 0.1f, 50), size * Vec3(1, 0, 1), size * kUp, kZero};
        target.extents = extents[kind];
        target.radius = kind < 3 ? 0 : Draw(0.1f, 1);
        return target;
    }

    std::mt19937 m_Random{7};
};

TEST_F(SweepTest, AgreesWithASearchToAMillimetre)
{
    constexpr float kReach = 5;
    int hits = 0;
    // The remainders by 2, 3 and 5 go through all thirty pairings of shape, axis and pose. The
    // loop ends at the first failing case, so one fault does not fill the log.
    for (int i = 0; i < 6000 && !HasFailure(); ++i) {
        SCOPED_TRACE(i);
        const bool upright = i % 2 == 0;
        const Shape target = DrawTarget(i % 5, upright);
        const std::array<Vec3, 3> axes{kZero, kForward * 0.01f, upright ? kUp * 1.4f : DrawVector(1)};
        const Shape mover = Shape::Capsule(kZero, axes[i % 3], Draw(0.2f, 0.5f));
        // Turned cases aim close to the target's middle, so that enough of them hit.
        const Vec3 direction = upright ? (i % 4 ? kDown : kForward) : Normalized(target.center + DrawVector(1));

        const std::optional<Impact> impact = Sweep(mover, direction, kReach, target);
        if (!impact) {
            // For a miss, the smallest gap along the whole way must not go below zero by more than
            // the tolerance; a shape that is just grazed may count either way.
            EXPECT_GT(Least(kReach, [&](float t) { return GapBetween(mover, direction * t, target); }), -kMillimetre);
        } else if (impact->startedInside) {
            EXPECT_LT(GapBetween(mover, kZero, target), kMillimetre);
        } else {
            ++hits;
            const Vec3 travel = direction * impact->distance;
            EXPECT_NEAR(GapBetween(mover, travel, target), 0, kMillimetre);
            EXPECT_NEAR(DistanceTo(target, impact->point), 0, kMillimetre);
            // The point of impact is on the mover as it stands at the hit, so it is carried back
            // by the travel before it is measured against the mover at its start.
            EXPECT_NEAR(DistanceTo(mover, impact->point - travel), 0, kMillimetre);
            EXPECT_LE(Dot(impact->normal, direction), 0.01f);
        }
    }
    // Without this, a sweep that reported no impact for grazing or missing cases alone could pass
    // with little tested.
    EXPECT_GT(hits, 1500);
}

TEST_F(SweepTest, RaysMeetFacesAndRoundShapes)
{
    const Shape point = Shape::Sphere(kZero, 0);
    const Shape diamond{Vec3(0.5f, 0, 5), FromEuler(0, 45, 0), kOne};
    const std::optional<Impact> onBox = Sweep(point, kForward, 100, diamond);
    ASSERT_TRUE(onBox);
    // Turned by 45 degrees, the box has its front corner at 5 - sqrt(2), at x = 0.5. The ray runs
    // half a unit beside it and so meets the slanted face 0.5 further on.
    EXPECT_NEAR(onBox->distance, 5.5f - std::sqrt(2.0f), 1e-5f);
    EXPECT_TRUE(Near(onBox->normal, Normalized(Vec3(-1, 0, -1))));
    EXPECT_FALSE(Sweep(point, kForward, 4, diamond));
    EXPECT_FALSE(Sweep(point, kBack, 100, diamond));

    const std::optional<Impact> onBall = Sweep(point, kForward, kInfinity, Shape::Sphere(Vec3(0.6f, 0, 90), 1));
    ASSERT_TRUE(onBall);
    // The ray passes 0.6 from the middle of a ball of radius 1, so it enters sqrt(1 - 0.36) = 0.8
    // before it, at 89.2, even with an endless reach.
    EXPECT_TRUE(Near(onBall->point, Vec3(0, 0, 89.2f)));
    EXPECT_FALSE(Sweep(point, kForward, kInfinity, Shape::Sphere(Vec3(1.01f, 0, 90), 1)));
}

TEST(OverlapTest, TakesTurnedBoxesAsTheyAre)
{
    const Shape cube{.extents = kOne};
    const Quat turn = FromEuler(0, 45, 0);
    EXPECT_TRUE(Overlap(cube, cube));
    EXPECT_TRUE(Overlap(cube, {Vec3(0.1f), turn, Vec3(0.2f)}));
    // The turned cube shows a face to the other's edge. Along the diagonal that face is at 1.7 *
    // sqrt(2) - 1 = 1.404, short of the edge at 1.414; at 1.72 it is at 1.432 and clear, though
    // the bounding boxes still overlap.
    EXPECT_TRUE(Overlap(cube, {Vec3(1.7f, 0, 1.7f), turn, kOne}));
    EXPECT_FALSE(Overlap(cube, {Vec3(1.72f, 0, 1.72f), turn, kOne}));
}

}  // namespace
}  // namespace engine
