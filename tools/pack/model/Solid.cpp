/*
 * Holds the operations on loose triangles: adding polygons, finding normals, flipping and slicing.
 * Triangles share no corners, so Shade finds neighbours by rounding positions to a common key. It
 * should run once the positions are final; Slice then blends the normals, colours and texture
 * coordinates that it finds.
 */
#include "pack/model/Solid.h"

#include <unordered_map>

namespace pack {
namespace {

constexpr float kLeastCross = 1e-9f;
constexpr float kOnPlane = 1e-5f;

float AngleAt(const Triangle& triangle, size_t corner)
{
    const auto edge = [&](size_t step) {
        return normalize(triangle.m_Corners[(corner + step) % 3].m_Position - triangle.m_Corners[corner].m_Position);
    };
    // Rounding can push the dot product just past 1, where acos has no answer.
    return std::acos(glm::clamp(dot(edge(1), edge(2)), -1.f, 1.f));
}

bool HasNoArea(const Triangle& triangle)
{
    return length(triangle.Cross()) < kLeastCross;
}

Corner Between(const Corner& a, const Corner& b, float t)
{
    return {mix(a.m_Position, b.m_Position, t), normalize(mix(a.m_Normal, b.m_Normal, t)), mix(a.m_Color, b.m_Color, t),
            mix(a.m_Uv, b.m_Uv, t)};
}

// Adds the part of a triangle where the corners' heights are above zero.
void AddClipped(const Triangle& triangle, Vec3 heights, std::vector<Triangle>& triangles)
{
    std::vector<Corner> outline;
    for (int i = 0; i < 3; ++i) {
        // A corner on the plane counts as inside for both halves. The strict tests below then add
        // no second point at that corner.
        if (heights[i] >= 0)
            outline.push_back(triangle.m_Corners[i]);
        // Both triangles of an edge must find the very same point on it, so always go from its low end.
        const auto [low, high] = std::minmax({i, (i + 1) % 3}, [&](int a, int b) { return heights[a] < heights[b]; });
        if (heights[low] < 0 && heights[high] > 0) {
            // Heights of -1 and 3 give -1 / (-1 - 3) = 0.25, a quarter of the way up from the low
            // corner.
            outline.push_back(Between(triangle.m_Corners[low], triangle.m_Corners[high],
                                      heights[low] / (heights[low] - heights[high])));
        }
    }
    // Clipping leaves up to four corners, which a fan turns into at most two triangles.
    for (size_t i = 2; i < outline.size(); ++i)
        triangles.push_back({{outline[0], outline[i - 1], outline[i]}});
}

}  // namespace

uint64_t PlaceKey(Vec3 position)
{
    // Unsigned arithmetic wraps round, so negative places and large products still give the same
    // key each time.
    uint64_t key = 0;
    // The odd offset keeps round numbers, which authors like, away from the cells' borders.
    for (int axis = 0; axis < 3; ++axis)
        key = key * 0x9e3779b97f4a7c15 + static_cast<uint64_t>(std::llround(position[axis] * 1e4 + 0.137));
    return key;
}

Vec3 Triangle::Cross() const
{
    return cross(m_Corners[1].m_Position - m_Corners[0].m_Position, m_Corners[2].m_Position - m_Corners[0].m_Position);
}

Vec3 Triangle::Centre() const
{
    return (m_Corners[0].m_Position + m_Corners[1].m_Position + m_Corners[2].m_Position) / 3.f;
}

void Bounds::Add(Vec3 point)
{
    m_Min = min(m_Min, point);
    m_Max = max(m_Max, point);
}

void Solid::AddPolygon(std::span<const Vec3> points, Color color)
{
    const auto corner = [&](size_t i) { return Corner{.m_Position = points[i], .m_Color = color}; };
    const auto apart = [&](size_t a, size_t b) { return distance(points[a], points[b]) > kOnPlane; };
    for (size_t i = 2; i < points.size(); ++i) {
        // Points that fall together, as at the pole of a sphere, leave a quad with one triangle.
        // Three distinct points in a line pass this test and are removed by Shade.
        if (apart(0, i - 1) && apart(i - 1, i) && apart(i, 0))
            m_Triangles.push_back({{corner(0), corner(i - 1), corner(i)}});
    }
}

void Solid::Shade()
{
    struct Share {
        Vec3 m_Normal;
        float m_Weight;
    };
    // Must come first, since a triangle without area has no direction to normalise.
    std::erase_if(m_Triangles, HasNoArea);
    // Weighing by area as well as by angle keeps the big faces of a rounded box flat.
    std::unordered_map<uint64_t, std::vector<Share>> shares;
    for (const Triangle& triangle : m_Triangles) {
        // With a crease of 0 nothing is gathered, the sums below stay 0 and each corner takes the
        // normal of its face.
        for (size_t i = 0; i < 3 && m_Crease > 0; ++i) {
            shares[PlaceKey(triangle.m_Corners[i].m_Position)].push_back(
                {normalize(triangle.Cross()), length(triangle.Cross()) * (AngleAt(triangle, i) + 1e-3f)});
        }
    }
    // Compares cosines, so a smaller bend is a larger number. At 50 degrees the limit is about
    // 0.643: sides 36 degrees apart (0.809) blend, and a rim of 90 degrees (0) stays sharp. The
    // small allowance keeps rounding from splitting a bend right at the limit.
    const float leastCosine = std::cos(glm::radians(m_Crease)) - 1e-5f;
    for (Triangle& triangle : m_Triangles) {
        const Vec3 face = normalize(triangle.Cross());
        for (Corner& corner : triangle.m_Corners) {
            Vec3 sum{0};
            // Each triangle tests the shares against its own face, so corners in one place can get
            // different normals on the two sides of a crease.
            for (const Share& share : shares[PlaceKey(corner.m_Position)])
                sum += dot(share.m_Normal, face) >= leastCosine ? share.m_Normal * share.m_Weight : Vec3(0);
            // Normals that cancel out, as on two faces back to back, leave no direction, so the
            // face's own is used.
            corner.m_Normal = length(sum) > 1e-15f ? normalize(sum) : face;
        }
    }
}

void Solid::TurnInsideOut()
{
    for (Triangle& triangle : m_Triangles) {
        // Swapping two corners reverses the winding, and with it the direction of Cross.
        std::swap(triangle.m_Corners[1], triangle.m_Corners[2]);
        for (Corner& corner : triangle.m_Corners)
            corner.m_Normal = -corner.m_Normal;
    }
}

void Solid::Slice(Vec3 direction, float offset)
{
    std::vector<Triangle> sliced;
    for (const Triangle& triangle : m_Triangles) {
        Vec3 heights;
        for (int i = 0; i < 3; ++i) {
            const float height = dot(triangle.m_Corners[i].m_Position, direction) - offset;
            // Heights this small become exactly 0, so that a plane through existing corners does
            // not shave off slivers.
            heights[i] = std::abs(height) < kOnPlane ? 0 : height;
        }
        if (any(lessThan(heights, Vec3(0))) && any(greaterThan(heights, Vec3(0)))) {
            AddClipped(triangle, heights, sliced);
            // Negating the heights keeps the other half, so the surface is divided but loses
            // nothing.
            AddClipped(triangle, -heights, sliced);
        } else {
            sliced.push_back(triangle);
        }
    }
    std::erase_if(sliced, HasNoArea);
    m_Triangles = std::move(sliced);
}

}  // namespace pack
