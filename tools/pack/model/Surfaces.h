#pragma once

#include "pack/model/Solid.h"

namespace pack {

// The ways in which outlines become surfaces. Shapes.cpp puts the author's shapes in terms of these.

using Outline = std::vector<Vec2>;
using Row = std::vector<Vec3>;

// A point of a cross-section, and the colour from there to the next.
struct ProfilePoint {
    Vec2 m_Point;
    Color m_Color;
};
using Profile = std::vector<ProfilePoint>;

// Joins two rows of as many points. Seen from outside in a right-handed frame, they run to the right, the second above.
void AddBand(Solid& solid, const Row& lower, const Row& upper, bool closed, Color color);

// Turns a profile of (radius, height), given from the bottom up, about the y axis.
Solid Revolve(const Profile& profile, int sides, float degrees = 360);

// Gives an outline in x and y a depth along z. It may be concave, but not cross itself.
Solid Extrude(Outline outline, float depth, float bevel, Color color);

// Draws a cross-section along a path, whose fourth coordinate scales it.
Solid Sweep(Outline section, const std::vector<glm::vec4>& path, bool capped, Color color);

// A box whose edges are rounded in so many steps. One step is a bevel.
Solid RoundedBox(Vec3 size, float radius, int steps, Color color);

// A ball of near-equal triangles: 20, and four times as many for each level of detail.
Solid Geodesic(int detail, Color color);

// A circle of radius 1, with a flat side at the bottom.
Outline Circle(int sides);

// A smooth curve through the points, in so many steps from each to the next.
template <typename Point>
std::vector<Point> CurveThrough(const std::vector<Point>& points, int steps, bool closed)
{
    const int count = static_cast<int>(points.size());
    const auto at = [&](int i) { return points[closed ? (i + count) % count : glm::clamp(i, 0, count - 1)]; };
    std::vector<Point> curve;
    for (int step = 0; step < (closed ? count * steps : (count - 1) * steps + 1); ++step) {
        const int i = step / steps;
        const float t = static_cast<float>(step % steps) / static_cast<float>(steps);
        const Point a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        curve.push_back(b + 0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a))));
    }
    return curve;
}

}  // namespace pack
