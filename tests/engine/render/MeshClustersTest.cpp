/*
 * Checks the choice of which triangle clusters to draw against a slow, plain model of the device.
 * Scenery builds one mesh, RandomView makes 300 views of it, and Choose followed by Gather yields
 * the reduced index list for a view. The test then walks the full list beside the reduced one and
 * asks MayMakeFragments about whatever was left out. That model answers yes when in doubt, so a
 * triangle may be missing only if it surely shows nothing. A second test covers the meshes for
 * which no clusters are made.
 */
#include "engine/render/gl/MeshClusters.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <random>

namespace engine::gl {
namespace {

// Vertices are not shared: a triangle brings three of its own, so the indices simply count up and
// no index occurs twice. The order check further down relies on this to know a triangle by its
// first index.
struct Shape {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;

    void Add(std::array<Vec3, 3> corners)
    {
        for (const Vec3 corner : corners) {
            indices.push_back(uint32_t(positions.size()));
            positions.push_back(corner);
        }
    }
};

// Scenery as a run's stretches have it: bumpy ground with flat faces, and closed blocks standing on it.
Shape Scenery()
{
    Shape shape;
    const auto height = [](float x, float z) { return 2 * std::sin(x * 0.11f) * std::cos(z * 0.07f); };
    constexpr int kCells = 30;
    constexpr float kCell = 6;
    for (int i = 0; i < kCells; ++i) {
        for (int j = 0; j < kCells; ++j) {
            // The 30 cells of 6 m span x from -90 to 90 and z from 0 to 180, the same area the
            // blocks are scattered over.
            const auto at = [&](int a, int b) {
                const float x = float(a) * kCell - 90, z = float(b) * kCell;
                return Vec3(x, height(x, z), z);
            };
            // Both halves of a cell are wound so that their front faces up.
            shape.Add({at(i, j), at(i, j + 1), at(i + 1, j)});
            shape.Add({at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
        }
    }
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-90, 90), along(0, 180), size(0.5f, 3);
    for (int block = 0; block < 120; ++block) {
        const Vec3 low(across(random), -1, along(random));
        const Vec3 high = low + Vec3(size(random), size(random) * 2, size(random));
        // The bits of the number pick the high side: 1 for x, 2 for y, 4 for z. Corner 5 is thus
        // high x, low y, high z.
        const auto corner = [&](int c) {
            return Vec3(c & 1 ? high.x : low.x, c & 2 ? high.y : low.y, c & 4 ? high.z : low.z);
        };
        // Each face wound counter-clockwise seen from outside.
        for (const std::array<int, 4> face : {std::array{0, 2, 3, 1}, std::array{4, 5, 7, 6}, std::array{0, 1, 5, 4},
                                              std::array{2, 6, 7, 3}, std::array{0, 4, 6, 2}, std::array{1, 3, 7, 5}}) {
            shape.Add({corner(face[0]), corner(face[1]), corner(face[2])});
            shape.Add({corner(face[0]), corner(face[2]), corner(face[3])});
        }
    }
    return shape;
}

// Where the scene's vertex shader puts a point, bend and all.
Vec4 Placed(const MeshClusters::View& view, Vec3 point)
{
    // The pose is kept as rows, so a dot product gives one coordinate. The views made below have
    // the eye's position taken off in the pose, which makes q relative to the eye.
    const Vec4 p(point, 1);
    Vec3 q(glm::dot(p, view.pose[0]), glm::dot(p, view.pose[1]), glm::dot(p, view.pose[2]));
    // The bend starts at its own depth for x and for y, and is nil before it. With bend.x 0.001
    // and a start of 10, a point at depth 110 moves 0.001 * 100 * 100 = 10 sideways.
    const Vec2 beyond = glm::max(Vec2(std::abs(q.z)) - Vec2(view.bend.z, view.bend.w), Vec2(0));
    q.x += view.bend.x * beyond.x * beyond.x * view.bendAmount;
    q.y += view.bend.y * beyond.y * beyond.y * view.bendAmount;
    return view.viewProjection * Vec4(q, 1);
}

// Whether the device would make a fragment of the triangle: not if it lies beyond one plane of the view, or, where
// one face is drawn, shows the other.
bool MayMakeFragments(const MeshClusters::View& view, std::array<Vec3, 3> corners)
{
    std::array<Vec4, 3> clip{};
    for (int i = 0; i < 3; ++i)
        clip[i] = Placed(view, corners[i]);
    for (int axis = 0; axis < 3; ++axis) {
        const auto beyond = [&](float side) {
            // All three corners must be beyond the same plane. A triangle that misses the view
            // past a corner, with no single plane to blame, still counts as one that may show.
            return std::ranges::all_of(clip, [&](Vec4 c) { return c[axis] * side > c.w; });
        };
        if (beyond(1) || beyond(-1))
            return false;
    }
    // With both faces drawn the winding does not matter. With a corner at or behind the eye,
    // dividing by w would give a false winding, so the answer is the cautious yes.
    if (view.frontFacing == 0 || std::ranges::any_of(clip, [](Vec4 c) { return c.w <= 0; }))
        return true;
    const Vec2 a = Vec2(clip[0]) / clip[0].w, b = Vec2(clip[1]) / clip[1].w, c = Vec2(clip[2]) / clip[2].w;
    // Twice the signed area, positive when counter-clockwise: (0,0), (1,0), (0,1) gives 1, which
    // shows for a frontFacing of 1 and not for -1. A triangle seen edge on gives 0 and shows for
    // neither.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    return area * float(view.frontFacing) > 0;
}

// Views from above the ground, as the run's camera has them, with the copy turned, moved, scaled or mirrored.
MeshClusters::View RandomView(std::mt19937& random)
{
    std::uniform_real_distribution<float> unit(0, 1);
    MeshClusters::View view;
    const float yaw = unit(random) * 6.28f;
    const Vec3 eye(unit(random) * 60 - 30, 4 + unit(random) * 16, unit(random) * 60 - 20);
    const Vec3 sight(std::sin(yaw), -0.2f - unit(random) * 0.6f, std::cos(yaw));
    // The camera looks from the origin because the pose below already moves the world by -eye. The
    // bend needs this, as it measures depth from the eye.
    view.viewProjection = glm::perspective(glm::radians(50.0f + unit(random) * 30), 540.0f / 960, 0.3f, 400.0f) *
                          glm::lookAt(Vec3(0), sight, Vec3(0, 1, 0));
    const float scale = 0.5f + unit(random) * 1.5f;
    const float mirror = unit(random) < 0.3f ? -1.0f : 1.0f;
    const Mat4 pose = glm::scale(glm::rotate(glm::translate(Mat4(1), -eye), unit(random) - 0.5f, Vec3(0, 1, 0)),
                                 Vec3(scale * mirror, scale, scale));
    // A glm matrix is indexed by column first, so this turns its columns into the rows that Placed
    // expects.
    for (int row = 0; row < 3; ++row)
        view.pose[size_t(row)] = Vec4(pose[0][row], pose[1][row], pose[2][row], pose[3][row]);
    if (unit(random) < 0.7f) {
        view.bend = {0.002f * (unit(random) - 0.5f), -0.002f * unit(random), unit(random) * 20, unit(random) * 20};
        view.bendAmount = 1;
    }
    // The factor 3.99 keeps the index at 3 or less even if the draw rounds up to 1. A front of 1
    // comes up about half the time, the others a quarter each.
    view.frontFacing = std::array{-1, 0, 1, 1}[size_t(unit(random) * 3.99f)];
    return view;
}

TEST(MeshClusters, LeaveOutOnlyWhatMakesNoFragmentAndKeepTheOrderOfTheRest)
{
    const Shape shape = Scenery();
    const MeshClusters clusters = MeshClusters::Make(shape.positions, shape.indices);
    ASSERT_FALSE(clusters.IsEmpty());
    ASSERT_EQ(clusters.TriangleCount(), shape.indices.size() / 3);

    std::mt19937 random(7);
    std::array<size_t, 2> leftOut{}, sent{};  // with one face drawn, with both
    std::vector<uint16_t> indices;
    std::vector<uint8_t> shows;
    for (int trial = 0; trial < 300; ++trial) {
        const MeshClusters::View view = RandomView(random);
        const size_t total = shape.indices.size() / 3;
        // Counted before the early exit, so views that leave nothing out still weigh in the shares
        // at the end.
        sent[view.frontFacing == 0] += total;
        if (clusters.Choose(view, shows) == total)
            continue;
        ASSERT_TRUE(clusters.Gather(shows, shape.indices, indices));
        ASSERT_EQ(indices.size() % 3, 0u);
        leftOut[view.frontFacing == 0] += total - indices.size() / 3;
        // What is drawn is what the whole would draw, in its order; what is not would make no fragment.
        size_t next = 0;
        // Both lists run in the same order, so one pass is enough. If triangle 1 was dropped, the
        // reduced list goes on with index 6 where the full one has 3, and the triangle is judged
        // as left out.
        for (size_t t = 0; t < total; ++t) {
            const bool isDrawn = next < indices.size() && indices[next] == shape.indices[t * 3];
            if (isDrawn) {
                for (int corner = 0; corner < 3; ++corner)
                    ASSERT_EQ(indices[next + size_t(corner)], shape.indices[t * 3 + size_t(corner)]);
                next += 3;
                continue;
            }
            const std::array<Vec3, 3> corners{shape.positions[shape.indices[t * 3]],
                                              shape.positions[shape.indices[t * 3 + 1]],
                                              shape.positions[shape.indices[t * 3 + 2]]};
            ASSERT_FALSE(MayMakeFragments(view, corners)) << "trial " << trial << ", triangle " << t;
        }
        // Anything unread here would be a triangle out of order, repeated or not from the mesh.
        ASSERT_EQ(next, indices.size()) << "trial " << trial;
    }
    // Of what one face shows, a good part lies beside the view or faces away.
    EXPECT_GT(double(leftOut[0]) / double(sent[0]), 0.3);
    // With both faces drawn, lying outside the view is the one reason to drop a triangle, so less
    // is asked.
    EXPECT_GT(double(leftOut[1]) / double(sent[1]), 0.1);
}

TEST(MeshClusters, SmallOrUnsoundSubMeshesAreDrawnWhole)
{
    Shape shape = Scenery();
    EXPECT_TRUE(
        MeshClusters::Make(shape.positions, std::span(shape.indices).first(3 * (MeshClusters::kFewestTriangles - 1)))
            .IsEmpty());
    // One past the last vertex, the smallest index that is out of range.
    shape.indices[5] = uint32_t(shape.positions.size());
    EXPECT_TRUE(MeshClusters::Make(shape.positions, shape.indices).IsEmpty());
    std::vector<uint16_t> seen;
    EXPECT_FALSE(
        MeshClusters::Make(shape.positions, std::span(shape.indices).first(3 * 1100)).Gather({}, shape.indices, seen));
    shape.positions.resize(70000, Vec3(0));
    // Sound again, so the vertex count is what is wrong now: 70000 is more than the 16-bit indices
    // that Gather writes can tell apart.
    shape.indices[5] = 0;
    EXPECT_TRUE(MeshClusters::Make(shape.positions, shape.indices).IsEmpty());
}

}  // namespace
}  // namespace engine::gl
