/*
 * Builds surfaces mostly as rings of points joined by bands of quads. Revolve turns a profile
 * about y, while Extrude and Sweep lift a flat outline into rings and may cap the ends; RoundedBox
 * stacks rings of its own, and Geodesic subdivides triangles instead. Rings that are joined must
 * have equally many points in the same order, since AddBand pairs them by index. The winding
 * decides which way faces look, so outlines are made anticlockwise before they are lifted.
 */
#include "pack/model/Surfaces.h"

#include <algorithm>
#include <numbers>
#include <numeric>

namespace pack {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Twice the signed area of the triangle: above 0 when c lies to the left of the line from a to b.
float Turn(Vec2 a, Vec2 b, Vec2 c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Drops repeated points and makes the outline run anticlockwise.
void Tidy(Outline& outline)
{
    // Only neighbours are compared here, so a last point that repeats the first needs the separate
    // test.
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (outline.size() > 1 && outline.front() == outline.back())
        outline.pop_back();
    float area = 0;
    for (size_t i = 2; i < outline.size(); ++i)
        area += Turn(outline[0], outline[i - 1], outline[i]);
    if (area < 0)
        std::ranges::reverse(outline);
}

// Cuts ears off an anticlockwise outline until none is left.
std::vector<std::array<size_t, 3>> Triangulate(const Outline& outline)
{
    std::vector<size_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    std::vector<std::array<size_t, 3>> triangles;
    // A cut resets the misses, so the loop ends when fewer than three corners are left or a whole
    // round has found no ear.
    for (size_t i = 0, misses = 0; left.size() >= 3 && misses < left.size(); i = (i + 1) % left.size()) {
        const std::array ear{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
        const Vec2 a = outline[ear[0]], b = outline[ear[1]], c = outline[ear[2]];
        const auto inside = [&](size_t other) {
            const Vec2 p = outline[other];
            // Points that share a place with a corner of the ear do not block it, while points on
            // its edges do.
            return p != a && p != b && p != c && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
        };
        // A hollow corner is no ear. A straight one may be cut, and Shade later removes its
        // triangle, which has no area.
        if (Turn(a, b, c) < 0 || std::ranges::any_of(left, inside)) {
            ++misses;
            continue;
        }
        triangles.push_back(ear);
        left.erase(left.begin() + static_cast<ptrdiff_t>(i));
        misses = 0;
    }
    return triangles;
}

Outline Inset(const Outline& outline, float distance)
{
    const auto inward = [&](size_t i) {
        const Vec2 edge = normalize(outline[(i + 1) % outline.size()] - outline[i]);
        return Vec2(-edge.y, edge.x);
    };
    Outline inset;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 before = inward((i + outline.size() - 1) % outline.size()), after = inward(i);
        // Moves the corner so that both its edges shift inwards by the distance. At a right angle
        // the dot product is 0, so it moves by the full distance along each of the two normals.
        // The floor of 0.2 keeps very sharp corners from shooting far off.
        inset.push_back(outline[i] + (before + after) * distance / std::max(1 + dot(before, after), 0.2f));
    }
    return inset;
}

Row Lift(const Outline& outline, Vec3 origin, Vec3 right = {1, 0, 0}, Vec3 up = {0, 1, 0})
{
    Row row;
    for (const Vec2 point : outline)
        row.push_back(origin + right * point.x + up * point.y);
    return row;
}

Solid Skin(const std::vector<Row>& rings, Color color)
{
    Solid solid;
    for (size_t i = 1; i < rings.size(); ++i)
        AddBand(solid, rings[i - 1], rings[i], true, color);
    return solid;
}

// The outline supplies the triangles and the rings their places, so the indices of both must
// match. The first cap swaps two corners to face backwards.
void AddCaps(Solid& solid, const Outline& outline, const std::vector<Row>& rings, Color color)
{
    for (const auto [a, b, c] : Triangulate(outline)) {
        solid.AddPolygon({rings.front()[a], rings.front()[c], rings.front()[b]}, color);
        solid.AddPolygon({rings.back()[a], rings.back()[b], rings.back()[c]}, color);
    }
}

// A unit vector: longitude 0 is +z and a quarter turn is +x, while latitude rises towards +y.
Vec3 Direction(float longitude, float latitude)
{
    return {std::sin(longitude) * std::cos(latitude), std::sin(latitude), std::cos(longitude) * std::cos(latitude)};
}

void AddSubdivided(Solid& solid, Vec3 a, Vec3 b, Vec3 c, int detail, Color color)
{
    if (detail == 0)
        return solid.AddPolygon({a, b, c}, color);
    // Midpoints are pushed out to the unit sphere, so a, b and c must lie on it too. Each level
    // makes four triangles of one: 20 faces become 80 at detail 1 and 5120 at detail 4.
    const Vec3 ab = normalize(a + b), bc = normalize(b + c), ca = normalize(c + a);
    for (const auto& [p, q, r] : {std::array{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}})
        AddSubdivided(solid, p, q, r, detail - 1, color);
}

}  // namespace

// The face looks outwards when the rings run anticlockwise as seen from the end that they advance
// to. An open band leaves out the quad from the last point back to the first.
void AddBand(Solid& solid, const Row& lower, const Row& upper, bool closed, Color color)
{
    for (size_t i = 0; i + (closed ? 0 : 1) < lower.size(); ++i) {
        const size_t next = (i + 1) % lower.size();
        solid.AddPolygon({lower[i], lower[next], upper[next], upper[i]}, color);
    }
}

Solid Revolve(const Profile& profile, int sides, float degrees)
{
    const bool whole = degrees >= 360;
    const float step = glm::radians(std::min(degrees, 360.f)) / static_cast<float>(sides);
    // A whole turn has a face towards +z, so that four sides make a square; a part of one is centred on +z.
    const float start = whole ? step / 2 : -glm::radians(degrees) / 2;
    const auto ring = [&](Vec2 point) {
        Row row;
        // A partial turn needs one more column than it has sides, as its last edge does not meet
        // the first. Its two cut ends stay open.
        for (int i = 0; i < sides + (whole ? 0 : 1); ++i)
            row.push_back(Direction(start + step * static_cast<float>(i), 0) * point.x + Vec3(0, point.y, 0));
        return row;
    };
    Solid solid;
    for (size_t i = 1; i < profile.size(); ++i)
        AddBand(solid, ring(profile[i - 1].m_Point), ring(profile[i].m_Point), whole, profile[i - 1].m_Color);
    return solid;
}

Solid Extrude(Outline outline, float depth, float bevel, Color color)
{
    Tidy(outline);
    const Outline face = Inset(outline, bevel);
    const float half = depth / 2, shoulder = std::max(half - bevel, 0.f);
    // The caps use the inset outline and the sides the full one. A depth of 1 with a bevel of 0.1
    // puts the rings at z = -0.5, -0.4, 0.4 and 0.5. Without a bevel the outer pairs coincide and
    // their bands vanish.
    const std::vector rings{Lift(face, {0, 0, -half}), Lift(outline, {0, 0, -shoulder}),
                            Lift(outline, {0, 0, shoulder}), Lift(face, {0, 0, half})};
    Solid solid = Skin(rings, color);
    AddCaps(solid, face, rings, color);
    return solid;
}

Solid Sweep(Outline section, const std::vector<glm::vec4>& path, bool capped, Color color)
{
    Tidy(section);
    const size_t last = path.size() - 1;
    const bool loop = last > 2 && distance(Vec3(path[0]), Vec3(path[last])) < 1e-4f;
    const auto leg = [&](size_t i) { return normalize(Vec3(path[i + 1] - path[i])); };
    // The cross product with the y axis fades to nothing on a leg that runs straight up or down,
    // so x stands in for it.
    Vec3 right = std::abs(leg(0).y) > 0.999f ? Vec3(1, 0, 0) : cross(Vec3(0, 1, 0), leg(0));
    std::vector<Row> rings;
    for (size_t i = 0; i <= last; ++i) {
        // A ring faces midway between the legs that meet at it. The ends of an open path use their
        // one leg twice, while in a loop the last leg meets the first.
        const Vec3 in = leg(i > 0 ? i - 1 : loop ? last - 1 : 0), out = leg(i < last ? i : loop ? 0 : last - 1);
        // When the path doubles back, the two directions would cancel out; the slight extra weight
        // on the second leaves something to normalise.
        const Vec3 ahead = normalize(in + out * 1.0001f);
        // Each ring takes its side from the one before, so that the tube does not twist.
        right = normalize(right - ahead * dot(right, ahead));
        rings.push_back(Lift(section, Vec3(path[i]), right * path[i].w, cross(ahead, right) * path[i].w));
    }
    Solid solid = Skin(rings, color);
    if (capped && !loop)
        AddCaps(solid, section, rings, color);
    return solid;
}

Solid RoundedBox(Vec3 size, float radius, int steps, Color color)
{
    // A radius beyond half the smallest side would turn the core negative. At the limit the core
    // is flat along that axis.
    radius = std::min({radius, size.x / 2, size.y / 2, size.z / 2});
    const Vec3 core = size / 2.f - radius;
    const auto quarter = [&](int step) { return kPi / 2 * static_cast<float>(step) / static_cast<float>(steps); };
    const auto ring = [&](float side, float latitude) {
        constexpr Vec2 kCorners[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        Row row;
        for (int corner = 0; corner < 4; ++corner) {
            for (int step = 0; step <= steps; ++step) {
                // Each corner of the core carries a quarter circle, and corner * steps starts it
                // where the one before ended, so a ring has 4 * (steps + 1) points.
                row.push_back(core * Vec3(kCorners[corner].x, side, kCorners[corner].y) +
                              Direction(quarter(corner * steps + step), latitude) * radius);
            }
        }
        return row;
    };
    std::vector<Row> rings;
    // The lower rings climb from straight down to level, and the upper ones from level to straight
    // up. The two level rings form the upright walls between them.
    for (int step = -steps; step <= 0; ++step)
        rings.push_back(ring(-1, quarter(step)));
    for (int step = 0; step <= steps; ++step)
        rings.push_back(ring(1, quarter(step)));
    Solid solid = Skin(rings, color);
    // Reversed, so that the bottom faces down.
    solid.AddPolygon(Row(rings.front().rbegin(), rings.front().rend()), color);
    solid.AddPolygon(rings.back(), color);
    return solid;
}

Solid Geodesic(int detail, Color color)
{
    // Ten corners zigzag round the equator, between the two poles.
    const auto corner = [](int i) {
        // A latitude with a tangent of 0.5 spaces the corners as an icosahedron needs, with even
        // ones above the equator and odd ones below. The remainder makes the last pass end on
        // exactly the first corners.
        return Direction(kPi / 5 * static_cast<float>(i % 10), std::atan(i % 2 == 0 ? 0.5f : -0.5f));
    };
    Solid solid;
    // Each pass covers a fifth of the turn with four triangles: one at the top, two round the
    // middle and one at the bottom, 20 in all.
    for (int i = 0; i < 10; i += 2) {
        AddSubdivided(solid, corner(i), corner(i + 2), {0, 1, 0}, detail, color);
        AddSubdivided(solid, corner(i), corner(i + 1), corner(i + 2), detail, color);
        AddSubdivided(solid, corner(i + 1), corner(i + 3), corner(i + 2), detail, color);
        AddSubdivided(solid, corner(i + 3), corner(i + 1), {0, -1, 0}, detail, color);
    }
    return solid;
}

Outline Circle(int sides)
{
    Outline circle;
    for (int i = 0; i < sides; ++i) {
        // Starting half a side past the bottom puts a flat side underneath, so 4 sides make an
        // upright square. The points run anticlockwise.
        const float angle = kPi * static_cast<float>(2 * i + 1) / static_cast<float>(sides);
        circle.emplace_back(std::sin(angle), -std::cos(angle));
    }
    return circle;
}

}  // namespace pack
