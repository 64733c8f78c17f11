#include "engine/render/gl/MeshClusters.h"

#include "engine/core/Scratch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::gl {
namespace {

constexpr size_t kMostClusters = std::numeric_limits<uint16_t>::max() + size_t(1);
// Whatever the device rounds differently from us: a box is grown by this much before it is tested.
constexpr float kSlackMetres = 0.01f;
constexpr float kSlackPerMetre = 1e-3f;
// A triangle this close to a line has no direction one can trust; its cluster is never taken to face away.
constexpr float kFlattest = 1e-4f;
// Normals spread wider than this (from their mean) leave a cluster facing every way.
constexpr float kLeastCosSpread = 0.05f;

struct Triangle {
    Vec3 center;
    Vec3 normal;     // unit, or zero where it has no sure direction
    float flatness;  // the sine of its widest corner
    int direction;
};

// Which of 24 bins of directions a normal falls in: the cube's face it points at, and the quarter of that face.
int DirectionOf(Vec3 normal)
{
    const Vec3 size = glm::abs(normal);
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    const float u = normal[(axis + 1) % 3];
    const float v = normal[(axis + 2) % 3];
    return (axis * 2 + (normal[axis] < 0)) * 4 + (u < 0) * 2 + (v < 0);
}

// Splits the triangles in `ids` at the median of their centres along the longest side, until each part is small.
void Split(std::span<uint32_t> ids, const std::vector<Triangle>& triangles, size_t most,
           std::vector<std::span<uint32_t>>& parts)
{
    if (ids.size() <= most) {
        parts.push_back(ids);
        return;
    }
    Vec3 low(std::numeric_limits<float>::max());
    Vec3 high(std::numeric_limits<float>::lowest());
    for (const uint32_t id : ids) {
        low = glm::min(low, triangles[id].center);
        high = glm::max(high, triangles[id].center);
    }
    const Vec3 size = high - low;
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    const auto middle = ids.begin() + ptrdiff_t(ids.size() / 2);
    std::nth_element(ids.begin(), middle, ids.end(), [&](uint32_t a, uint32_t b) {
        return triangles[a].center[axis] < triangles[b].center[axis] ||
               (triangles[a].center[axis] == triangles[b].center[axis] && a < b);
    });
    Split(ids.first(ids.size() / 2), triangles, most, parts);
    Split(ids.subspan(ids.size() / 2), triangles, most, parts);
}

// How far the world's bend moves a point along one axis, over a range of distances from the eye.
Vec2 BendOver(float nearest, float farthest, float start, float size)
{
    const float first = std::max(nearest - start, 0.0f);
    const float last = std::max(farthest - start, 0.0f);
    const float a = size * first * first;
    const float b = size * last * last;
    return {std::min(a, b), std::max(a, b)};
}

// How fast the bend moves points along one axis as they lie farther along z, over a range of z: it is 0 to the start
// and grows steadily beyond, so the range's ends bound it.
Vec2 RateOver(float lowest, float highest, float start, float size)
{
    const auto rate = [&](float z) { return 2 * size * std::max(std::abs(z) - start, 0.0f) * (z < 0 ? -1.0f : 1.0f); };
    return {std::min(rate(lowest), rate(highest)), std::max(rate(lowest), rate(highest))};
}

}  // namespace

MeshClusters MeshClusters::Make(std::span<const Vec3> positions, std::span<const uint32_t> indices)
{
    MeshClusters made;
    const size_t count = indices.size() / 3;
    if (count < kFewestTriangles || positions.size() > std::numeric_limits<uint16_t>::max() + size_t(1) ||
        std::ranges::any_of(indices, [&](uint32_t index) { return index >= positions.size(); }))
        return made;

    std::vector<Triangle> triangles(count);
    for (size_t t = 0; t < count; ++t) {
        const Vec3 a = positions[indices[t * 3]], b = positions[indices[t * 3 + 1]], c = positions[indices[t * 3 + 2]];
        const Vec3 cross = glm::cross(b - a, c - a);
        const float size = glm::length(cross);
        std::array<float, 3> sides{glm::length(b - a), glm::length(c - b), glm::length(a - c)};
        std::ranges::sort(sides);
        const float flatness = sides[0] > 0 ? size / (sides[0] * sides[1]) : 0;
        const bool isSure = flatness > kFlattest && std::isfinite(size);
        triangles[t] = {(a + b + c) / 3.0f, isSure ? cross / size : Vec3(0), isSure ? flatness : 0,
                        isSure ? DirectionOf(cross) : 0};
    }

    // Places first, then the ways that the triangles of each place face, then places again within each way.
    std::vector<uint32_t> order(count);
    for (uint32_t t = 0; t < count; ++t)
        order[t] = t;
    std::vector<std::span<uint32_t>> places;
    Split(order, triangles, kMostPerPlace, places);
    std::vector<std::span<uint32_t>> parts;
    for (const std::span<uint32_t> place : places) {
        std::ranges::sort(place, [&](uint32_t a, uint32_t b) {
            return std::pair(triangles[a].direction, a) < std::pair(triangles[b].direction, b);
        });
        for (auto begin = place.begin(); begin != place.end();) {
            const int direction = triangles[*begin].direction;
            const auto end =
                std::find_if(begin, place.end(), [&](uint32_t t) { return triangles[t].direction != direction; });
            Split({begin, end}, triangles, kMostPerCluster, parts);
            begin = end;
        }
    }
    if (parts.size() > kMostClusters)
        return made;

    made.m_ClusterOf.resize(count);
    for (const std::span<uint32_t> part : parts) {
        Cluster cluster;
        cluster.min = Vec3(std::numeric_limits<float>::max());
        cluster.max = Vec3(std::numeric_limits<float>::lowest());
        Vec3 normals(0);
        bool isSure = true;
        cluster.flattest = 1;
        for (const uint32_t t : part) {
            made.m_ClusterOf[t] = uint16_t(made.m_Clusters.size());
            ++cluster.triangles;
            for (int corner = 0; corner < 3; ++corner) {
                cluster.min = glm::min(cluster.min, positions[indices[t * 3 + corner]]);
                cluster.max = glm::max(cluster.max, positions[indices[t * 3 + corner]]);
            }
            normals += triangles[t].normal;
            isSure &= triangles[t].normal != Vec3(0);
            cluster.flattest = std::min(cluster.flattest, triangles[t].flatness);
        }
        const Vec3 center = (cluster.min + cluster.max) * 0.5f;
        for (const uint32_t t : part)
            for (int corner = 0; corner < 3; ++corner)
                cluster.radius = std::max(cluster.radius, glm::length(positions[indices[t * 3 + corner]] - center));
        if (isSure && glm::length(normals) > 0) {
            const Vec3 axis = glm::normalize(normals);
            float least = 1;
            for (const uint32_t t : part)
                least = std::min(least, glm::dot(axis, triangles[t].normal));
            if (least > kLeastCosSpread) {
                cluster.axis = axis;
                cluster.cosSpread = std::min(least, 1.0f);
                cluster.sinSpread = std::sqrt(1 - cluster.cosSpread * cluster.cosSpread);
            }
        }
        made.m_Clusters.push_back(cluster);
    }
    return made;
}

// What a view makes of every cluster, worked out once for all of them.
struct MeshClusters::Seeing {
    explicit Seeing(const View& view);

    const View& view;
    glm::mat3 turn{1};      // the pose without its move
    glm::mat3 turnSize{1};  // how far each of its outputs reaches for one of each input
    Vec3 move{0};
    std::array<Vec4, 6> planes{};  // the view's sides, with the inside where they are positive
    Vec4 depth{0};                 // w, which is positive ahead of the eye
    // Facing is read from the winding on screen; 0 where it is not known from a normal.
    float awaySign = 0;
    float scale = 0;
};

MeshClusters::Seeing::Seeing(const View& view) : view(view)
{
    for (int column = 0; column < 3; ++column) {
        turn[column] = {view.pose[0][column], view.pose[1][column], view.pose[2][column]};
        turnSize[column] = glm::abs(turn[column]);
    }
    move = {view.pose[0].w, view.pose[1].w, view.pose[2].w};
    const Mat4& projection = view.viewProjection;
    const auto row = [&](int r) {
        return Vec4(projection[0][r], projection[1][r], projection[2][r], projection[3][r]);
    };
    depth = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        planes[size_t(axis * 2)] = depth - row(axis);
        planes[size_t(axis * 2 + 1)] = depth + row(axis);
    }

    // For points relative to the eye, the winding's sign on screen is that of the triangle's corners' determinant
    // times that of the projection's x, y and w rows. A pose that is not a turn, a mirror and one scale bends the
    // normals' angles.
    const glm::mat3 rows(Vec3(row(0)), Vec3(row(1)), Vec3(depth));
    const bool projectsFromEye = row(0).w == 0 && row(1).w == 0 && depth.w == 0;
    const float projected = glm::determinant(rows);
    scale = glm::length(turn[0]);
    bool isSimilar = scale > 0;
    for (int i = 0; i < 3 && isSimilar; ++i)
        isSimilar = std::abs(glm::length(turn[i]) - scale) <= 1e-3f * scale &&
                    std::abs(glm::dot(turn[i], turn[(i + 1) % 3])) <= 1e-3f * scale * scale;
    if (view.frontFacing == 0 || view.isOrthographic || !projectsFromEye || projected == 0 || !isSimilar)
        return;
    const float mirror = glm::determinant(turn) < 0 ? -1.0f : 1.0f;
    // A triangle is left out where the eye lies on the side of its plane that its normal points away from.
    awaySign = -float(view.frontFacing) * (projected > 0 ? 1.0f : -1.0f) * mirror;
}

size_t MeshClusters::Choose(const View& view, std::vector<uint8_t>& shows) const
{
    const Seeing seeing(view);
    shows.resize(m_Clusters.size());
    size_t shown = 0;
    for (size_t c = 0; c < m_Clusters.size(); ++c) {
        shows[c] = MayShow(m_Clusters[c], seeing);
        shown += shows[c] ? m_Clusters[c].triangles : 0;
    }
    return shown;
}

bool MeshClusters::Gather(std::span<const uint8_t> shows, std::span<const uint32_t> indices,
                          std::vector<uint16_t>& seen) const
{
    seen.clear();
    if (indices.size() != m_ClusterOf.size() * 3 || shows.size() != m_Clusters.size())
        return false;
    size_t shown = 0;
    for (size_t c = 0; c < m_Clusters.size(); ++c)
        shown += shows[c] ? m_Clusters[c].triangles : 0;
    seen.resize(shown * 3);
    uint16_t* out = seen.data();
    const uint32_t* in = indices.data();
    for (size_t t = 0; t < m_ClusterOf.size(); ++t, in += 3) {
        if (shows[m_ClusterOf[t]]) {
            out[0] = uint16_t(in[0]);
            out[1] = uint16_t(in[1]);
            out[2] = uint16_t(in[2]);
            out += 3;
        }
    }
    return true;
}

bool MeshClusters::MayShow(const Cluster& cluster, const Seeing& seeing) const
{
    const View& view = seeing.view;
    // The box in the eye's space, grown to hold whatever the bend does to its points.
    const Vec3 localCenter = (cluster.min + cluster.max) * 0.5f;
    const Vec3 center = seeing.turn * localCenter + seeing.move;
    Vec3 reach = seeing.turnSize * ((cluster.max - cluster.min) * 0.5f);
    reach += kSlackMetres + kSlackPerMetre * 2 * glm::length(reach);
    Vec3 low = center - reach;
    Vec3 high = center + reach;
    const float nearest = low.z <= 0 && high.z >= 0 ? 0 : std::min(std::abs(low.z), std::abs(high.z));
    const float farthest = std::max(std::abs(low.z), std::abs(high.z));
    const Vec2 alongX = BendOver(nearest, farthest, view.bend.z, view.bend.x * view.bendAmount);
    const Vec2 alongY = BendOver(nearest, farthest, view.bend.w, view.bend.y * view.bendAmount);
    const bool isBent = alongX != Vec2(0) || alongY != Vec2(0);
    low.x += alongX.x;
    high.x += alongX.y;
    low.y += alongY.x;
    high.y += alongY.y;
    const Vec3 bentCenter = (low + high) * 0.5f;
    const Vec3 bentReach = (high - low) * 0.5f;

    // Wholly outside one side: even the box's corner farthest inside it is outside.
    for (const Vec4& plane : seeing.planes)
        if (glm::dot(Vec3(plane), bentCenter) + plane.w + glm::dot(glm::abs(Vec3(plane)), bentReach) < 0)
            return false;

    const bool isAhead =
        glm::dot(Vec3(seeing.depth), bentCenter) + seeing.depth.w - glm::dot(glm::abs(Vec3(seeing.depth)), bentReach) >
        0;
    if (seeing.awaySign == 0 || cluster.axis == Vec3(0) || !isAhead)
        return true;

    const Vec3 away = glm::normalize(seeing.turn * cluster.axis) * seeing.awaySign;
    Vec3 from = center;
    float radius = cluster.radius * seeing.scale * (1 + kSlackPerMetre) + kSlackMetres;
    float unsure = 0;
    if (isBent) {
        // The bend shears each edge by how fast it moves points at the edge's distance: by `shear`, give or take
        // `spare`. Against an eye moved by the shear's transpose, the triangles' own normals tell how they face; the
        // spare turns each by at most an angle that grows as the triangle is flatter.
        const Vec2 rateX = RateOver(low.z, high.z, view.bend.z, view.bend.x * view.bendAmount);
        const Vec2 rateY = RateOver(low.z, high.z, view.bend.w, view.bend.y * view.bendAmount);
        const Vec3 shear((rateX.x + rateX.y) * 0.5f, (rateY.x + rateY.y) * 0.5f, 0);
        const float spare = glm::length(Vec2(rateX.y - rateX.x, rateY.y - rateY.x) * 0.5f);
        const float stretch = 1 + glm::length(shear);
        const float bentRadius = glm::length(bentReach);
        from = bentCenter - shear * bentCenter.z;
        radius = bentRadius * stretch;
        unsure = (2 * spare * stretch + spare * spare) * (glm::length(bentCenter) + bentRadius) / cluster.flattest;
    }
    const float along = glm::dot(away, from);
    const float across = glm::length(glm::cross(away, from));
    return along * cluster.cosSpread - across * cluster.sinSpread <= radius + unsure;
}

}  // namespace engine::gl
