/*
 * Builds the triangles of the shape that a part names. FindShape takes the first row of the table
 * whose key is present, and MakeSolid runs that row's builder, sets the crease and shades the
 * result. Round shapes draw a profile of radius and height and revolve it about y; others extrude
 * an outline along z, sweep a section along a path, or lay flat polygons. Builders settle
 * positions, colours and winding and leave the normals to the shading at the end.
 */
#include "pack/model/Shapes.h"

#include "pack/model/Surfaces.h"

#include <algorithm>

namespace pack {
namespace {

constexpr float kFlat = 0;
constexpr float kTurned = 50;  // smooth from eight sides up, with crisp rims
constexpr float kSmooth = 80;

int Sides(const Part& part, int fallback = 10)
{
    return part.Inherited("sides").IntegerOr(fallback, 3, 128);
}

// A quarter turn gets about a quarter of the sides, rounded, and at least 2: the usual 10 sides
// give (10 + 2) / 4 = 3 steps, so a sphere has 6 from pole to pole.
int QuarterSteps(const Part& part)
{
    return part["steps"].IntegerOr(std::max(2, (Sides(part) + 2) / 4), 1, 32);
}

int CurveSteps(const Part& part)
{
    return part["curve"].IntegerOr(1, 1, 32);
}

// A zero would flatten the solid and a negative size would mirror it, leaving its faces turned
// inwards.
Vec3 ReadSize(const Node& node)
{
    const Vec3 size = ReadVec3(node);
    if (!all(greaterThan(size, Vec3(0))))
        node.Expected("sizes above 0");
    return size;
}

Outline ReadOutline(const Node& node)
{
    Outline outline;
    for (const Node& point : node.Items(3, SIZE_MAX))
        outline.push_back(ReadVec2(point));
    return outline;
}

// Points of [a, b] or [a, b, colour]. A colour holds until the next one.
Profile ReadProfile(const Node& node, const Part& part)
{
    Outline points;
    std::vector<Color> colors;
    for (const Node& point : node.Items(2, SIZE_MAX)) {
        const auto items = point.Items(2, 3);
        points.emplace_back(items[0].Float(), items[1].Float());
        // The first point falls back to the part's colour, so there is one colour for each point
        // read.
        colors.push_back(items.size() > 2 ? part.ReadColor(items[2])
                         : colors.empty() ? part.BaseColor()
                                          : colors.back());
    }
    Profile profile;
    // Dividing the index by the steps leads back to the point that a span began at. With a curve
    // of 4, points 0 to 3 take the first colour and points 4 to 7 the second.
    for (const Vec2 point : CurveThrough(points, CurveSteps(part), false))
        profile.push_back({point, colors[profile.size() / CurveSteps(part)]});
    return profile;
}

// Adds steps + 1 points, as both ends are included, after those already in the outline. The steps
// must be at least 1.
void AppendArc(Outline& outline, Vec2 centre, float radius, float fromDegrees, float toDegrees, int steps)
{
    for (int i = 0; i <= steps; ++i) {
        const float angle = glm::radians(glm::mix(fromDegrees, toDegrees, static_cast<float>(i) / steps));
        outline.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
}

// Moves positions and leaves normals alone, so it has to come before the shading, which works them
// out from the stretched triangles.
Solid Scaled(Solid solid, Vec3 scale)
{
    for (Triangle& triangle : solid.m_Triangles) {
        for (Corner& corner : triangle.m_Corners)
            corner.m_Position *= scale;
    }
    return solid;
}

// Unless the part is open, closes both ends with a flat disc by running the profile in from the
// axis and back to it. An end that already lies on the axis gives a band without area, which
// AddPolygon leaves out.
Solid Spun(Profile profile, const Part& part)
{
    if (!part["open"].BoolOr(false)) {
        profile.insert(profile.begin(), {{0, profile.front().m_Point.y}, profile.front().m_Color});
        profile.push_back({{0, profile.back().m_Point.y}, profile.back().m_Color});
    }
    return Revolve(profile, Sides(part), part["arc"].FloatOr(360));
}

Profile Colored(const Outline& outline, const Part& part)
{
    const Color color = part.BaseColor();
    Profile profile;
    for (const Vec2 point : outline)
        profile.push_back({point, color});
    return profile;
}

Solid Extruded(const Outline& outline, float depth, const Part& part)
{
    return Extrude(CurveThrough(outline, CurveSteps(part), true), depth, part["bevel"].FloatOr(0), part.BaseColor());
}

// A bevel is a rounding of one step, which is a flat cut, and a bevel of 0 collapses it to a plain
// box. With "round" there are 2 steps by default, and CreaseOf smooths them.
Solid Box(const Node& value, const Part& part)
{
    if (!part["round"])
        return RoundedBox(ReadSize(value), part["bevel"].FloatOr(0), 1, part.BaseColor());
    return RoundedBox(ReadSize(value), part["round"].Positive(), part["steps"].IntegerOr(2, 1, 8), part.BaseColor());
}

// The profile has radius 1, so the size gives the radius along each axis: a sphere of 1 is about 2
// across, while a box of 1 is 1 across.
Solid Sphere(const Node& value, const Part& part)
{
    Outline profile;
    AppendArc(profile, {0, 0}, 1, -90, 90, 2 * QuarterSteps(part));
    return Scaled(Spun(Colored(profile, part), part), ReadSize(value));
}

// The flat side lies at y = 0, not at the middle of the height.
Solid Dome(const Node& value, const Part& part)
{
    Outline profile;
    AppendArc(profile, {0, 0}, 1, 0, 90, QuarterSteps(part));
    return Scaled(Spun(Colored(profile, part), part), ReadSize(value));
}

Solid Blob(const Node& value, const Part& part)
{
    return Scaled(Geodesic(part["detail"].IntegerOr(1, 0, 4), part.BaseColor()), ReadSize(value));
}

Solid Capsule(const Node& value, const Part& part)
{
    const auto items = value.Items(2, 2);
    // The second number is the whole height, caps included. [0.5, 2] leaves half = 0.5, so it
    // reaches from -1 to 1; [0.5, 0.6] would leave less than nothing, so half becomes 0 and it is
    // a ball 1 high.
    const float radius = items[0].Positive(), half = std::max(items[1].Positive() / 2 - radius, 0.f);
    Outline profile;
    AppendArc(profile, {0, -half}, radius, -90, 0, QuarterSteps(part));
    AppendArc(profile, {0, half}, radius, 0, 90, QuarterSteps(part));
    return Spun(Colored(profile, part), part);
}

// Takes the bottom radius, the height and perhaps the top radius; without the last, a cone ends in
// a point and a cylinder keeps its width.
Solid Frustum(const Node& value, const Part& part, bool pointed)
{
    const auto items = value.Items(2, 3);
    const float bottom = items[0].Float(), half = items[1].Positive() / 2, bevel = part["bevel"].FloatOr(0);
    const float top = items.size() > 2 ? items[2].Float() : pointed ? 0 : bottom;
    // The bevel cuts both rims: [1, 2] with a bevel of 0.1 runs (0.9, -1), (1, -0.9), (1, 0.9),
    // (0.9, 1). A pointed top has no rim to cut, so its last two points coincide, as both pairs do
    // without a bevel.
    const Outline profile{{std::max(bottom - bevel, 0.f), -half},
                          {bottom, bevel - half},
                          {top, top > 0 ? half - bevel : half},
                          {std::max(top - bevel, 0.f), half}};
    return Spun(Colored(profile, part), part);
}

Solid Cylinder(const Node& value, const Part& part)
{
    return Frustum(value, part, false);
}

Solid Cone(const Node& value, const Part& part)
{
    return Frustum(value, part, true);
}

Solid Lathe(const Node& value, const Part& part)
{
    const Profile profile = ReadProfile(value, part);
    float volume = 0;
    for (size_t i = 1; i < profile.size(); ++i) {
        const Vec2 from = profile[i - 1].m_Point, to = profile[i].m_Point;
        // Adds the signed volume under this stretch, leaving out the constant factor of pi / 3. A
        // profile drawn downwards comes out negative: (1, 1) to (1, 0) gives (2 + 1) * -1 = -3,
        // and its faces must then be turned outwards.
        volume += (dot(Vec2(from.x, to.x), Vec2(from.x, to.x)) + from.x * to.x) * (to.y - from.y);
    }
    // A profile that returns to its start already encloses its material, as a ring's does, so it
    // must not be joined to the axis.
    const bool loop = profile.front().m_Point == profile.back().m_Point;
    Solid solid = loop ? Revolve(profile, Sides(part), part["arc"].FloatOr(360)) : Spun(profile, part);
    if (volume < 0)
        solid.TurnInsideOut();
    return solid;
}

// Takes the radius of the ring, then that of the tube.
Solid Torus(const Node& value, const Part& part)
{
    const auto items = value.Items(2, 2);
    const float half = std::min(part["arc"] ? part["arc"].Positive() : 360, 360.f) / 2;
    Outline arc;
    AppendArc(arc, {0, 0}, items[0].Positive(), -half, half, Sides(part, 14));
    std::vector<glm::vec4> path;
    // The arc's x becomes z and its y becomes x, which lays the ring flat and centres a partial
    // arc on +z. In a full turn the two ends meet, so Sweep treats it as a loop and adds no caps.
    for (const Vec2 point : arc)
        path.emplace_back(point.y, 0, point.x, items[1].Positive());
    return Sweep(Circle(part["steps"].IntegerOr(6, 3, 32)), path, true, part.BaseColor());
}

// A tube's radius: 0 closes it to a point, but below that it would turn inside out, its faces away from the camera.
float Radius(const Node& radius)
{
    if (radius.Float() < 0)
        radius.Fail("expected a radius of 0 or more, found '" + radius.Text() + "', which turns the tube inside out");
    return radius.Float();
}

// One radius, or several spread evenly along the path.
float RadiusAlong(const Part& part, float fraction)
{
    // A section of its own is drawn at its true size, so its radius is a plain scale of 1.
    if (!part["radius"])
        return part["section"] ? 1 : 0.05f;
    const auto radii = part["radius"].Items(1, SIZE_MAX);
    // With 3 radii, a fraction of 0.25 gives position 0.5, halfway between the first two. At 1 the
    // position is the last index, and the min below keeps its neighbour within the list.
    const float position = fraction * static_cast<float>(radii.size() - 1);
    const auto index = static_cast<size_t>(position);
    return glm::mix(Radius(radii[index]), Radius(radii[std::min(index + 1, radii.size() - 1)]), glm::fract(position));
}

Solid Tube(const Node& value, const Part& part)
{
    std::vector<glm::vec4> path;
    for (const Node& point : value.Items(2, SIZE_MAX)) {
        const auto items = point.Items(3, 4);
        const Vec3 position(items[0].Float(), items[1].Float(), items[2].Float());
        // Sweep takes its direction from the step between neighbours, and a step of no length has
        // none.
        if (!path.empty() && position == Vec3(path.back()))
            point.Fail("expected a point that differs from the one before");
        // The path's size is this point's index, so the fraction runs from 0 at the first point to
        // 1 at the last. Two points at least are required, so the divisor is not 0.
        const float fraction = static_cast<float>(path.size()) / static_cast<float>(value.Items().size() - 1);
        path.emplace_back(position, items.size() > 3 ? Radius(items[3]) : RadiusAlong(part, fraction));
    }
    return Sweep(part["section"] ? ReadOutline(part["section"]) : Circle(Sides(part, 6)),
                 CurveThrough(path, CurveSteps(part), false), !part["open"].BoolOr(false), part.BaseColor());
}

Solid Extrusion(const Node& value, const Part& part)
{
    return Extruded(ReadOutline(value), part["depth"].FloatOr(0.1f), part);
}

Solid Star(const Node& value, const Part& part)
{
    const auto items = value.Items(3, 3);
    Outline outline;
    // A full turn in 2n steps ends where it began, hence the pop_back. Five points give 10
    // corners, 36 degrees apart and starting at the top; even ones take the first radius and odd
    // ones the second.
    AppendArc(outline, {0, 0}, 1, 90, 450, 2 * items[0].Integer(2, 64));
    outline.pop_back();
    for (size_t i = 0; i < outline.size(); ++i)
        outline[i] *= items[1 + i % 2].Positive();
    return Extruded(outline, part["depth"].FloatOr(0.1f), part);
}

// The ridge runs along z, above the middle of the base.
Solid Roof(const Node& value, const Part& part)
{
    const Vec3 half = ReadSize(value) / 2.f;
    return Extruded({{-half.x, -half.y}, {half.x, -half.y}, {0, half.y}}, half.z * 2, part);
}

Solid Ramp(const Node& value, const Part& part)
{
    const Vec3 half = ReadSize(value) / 2.f;
    Solid solid = Extruded({{-half.z, -half.y}, {half.z, -half.y}, {half.z, half.y}}, half.x * 2, part);
    for (Triangle& triangle : solid.m_Triangles) {
        // Turns the extrusion a quarter about y, so that the ramp rises towards +z and its width
        // lies along x. Being a rotation and not a mirroring, it keeps the faces outwards.
        for (Corner& corner : triangle.m_Corners)
            corner.m_Position = {-corner.m_Position.z, corner.m_Position.y, corner.m_Position.x};
    }
    return solid;
}

// Repeats the profile's x and y in rows along z. The faces look up where the profile runs towards
// +x, and each takes the colour of the point at its start.
Solid Sheet(const Profile& profile, float fromZ, float toZ, int cells)
{
    Solid solid;
    for (int cell = 0; cell < cells; ++cell) {
        const float near = glm::mix(fromZ, toZ, static_cast<float>(cell) / cells);
        const float far = glm::mix(fromZ, toZ, static_cast<float>(cell + 1) / cells);
        for (size_t i = 1; i < profile.size(); ++i) {
            const Vec2 left = profile[i - 1].m_Point, right = profile[i].m_Point;
            solid.AddPolygon({{left, near}, {left, far}, {right, far}, {right, near}}, profile[i - 1].m_Color);
        }
    }
    return solid;
}

Solid Strip(const Node& value, const Part& part)
{
    const Profile profile = ReadProfile(value, part);
    Solid solid = Sheet(profile, 0, part.Keys().Required("length").Positive(), part["cells"].IntegerOr(1, 1, 512));
    // A profile that ends to the left of its start has made faces that look down.
    if (profile.back().m_Point.x < profile.front().m_Point.x)
        solid.TurnInsideOut();
    return solid;
}

Solid Plane(const Node& value, const Part& part)
{
    const Vec2 size = ReadVec2(value);
    const auto cells = part["cells"].Items(0, 2);
    // The first number counts the cells along x and the last those along z; a single number is
    // both.
    const int across = cells.empty() ? 1 : cells.front().Integer(1, 512);
    Outline line;
    for (int i = 0; i <= across; ++i)
        line.emplace_back(size.x * (static_cast<float>(i) / across - 0.5f), 0);
    return Sheet(Colored(line, part), -size.y / 2, size.y / 2, cells.empty() ? 1 : cells.back().Integer(1, 512));
}

Solid Quad(const Node& value, const Part& part)
{
    const Vec2 half = ReadVec2(value) / 2.f;
    Solid solid;
    // This order of corners makes the quad face -z.
    solid.AddPolygon({{-half, 0}, {-half.x, half.y, 0}, {half, 0}, {half.x, -half.y, 0}}, part.BaseColor());
    return solid;
}

Solid Disc(const Node& value, const Part& part)
{
    const auto radii = value.Items(1, 2);
    // Running from the rim inwards makes the disc face up. A second radius leaves a hole in the
    // middle.
    const Outline profile{{radii[0].Positive(), 0}, {radii.size() > 1 ? radii[1].Float() : 0, 0}};
    return Revolve(Colored(profile, part), Sides(part), part["arc"].FloatOr(360));
}

Solid Polygon(const Node& value, const Part& part)
{
    Row points;
    std::ranges::transform(value.Items(3, SIZE_MAX), std::back_inserter(points), ReadPoint);
    Solid solid;
    // The points are fanned out from the first, so they must form a convex polygon, and they run
    // anticlockwise as seen from the side it faces.
    solid.AddPolygon(points, part.BaseColor());
    return solid;
}

// The order matters when a part names two shapes: the upper row wins.
constexpr Shape kShapes[] = {
    {"box", Box, kFlat, "bevel round steps"},
    {"sphere", Sphere, kSmooth, "steps arc"},
    {"dome", Dome, kSmooth, "steps arc open"},
    {"blob", Blob, kFlat, "detail"},
    {"capsule", Capsule, kSmooth, "steps arc"},
    {"cylinder", Cylinder, kTurned, "bevel arc open"},
    {"cone", Cone, kTurned, "bevel arc open"},
    {"lathe", Lathe, kTurned, "curve arc open"},
    {"torus", Torus, kSmooth, "steps arc"},
    {"tube", Tube, kSmooth, "radius section curve open"},
    {"extrude", Extrusion, kFlat, "depth bevel curve"},
    {"star", Star, kFlat, "depth bevel curve"},
    {"roof", Roof, kFlat, "bevel"},
    {"ramp", Ramp, kFlat, "bevel"},
    {"strip", Strip, kFlat, "length cells curve"},
    {"plane", Plane, kFlat, "cells"},
    {"quad", Quad, kFlat, ""},
    {"disc", Disc, kFlat, "arc"},
    {"polygon", Polygon, kFlat, ""},
};

// An inherited "smooth" outranks the shape's own crease: a number is an angle in degrees, true
// means 80 and false 0. Without it, "round" on this very part smooths a box that would otherwise
// be flat.
float CreaseOf(const Shape& shape, const Part& part)
{
    const Node& smooth = part.Inherited("smooth");
    if (!smooth)
        return part["round"] ? kSmooth : shape.m_Crease;
    return smooth.IsNumber() ? smooth.Float() : smooth.Bool() ? kSmooth : kFlat;
}

}  // namespace

const Shape* FindShape(const Node& keys)
{
    const Shape* shape = std::ranges::find_if(kShapes, [&](const Shape& row) { return bool(keys[row.m_Name]); });
    return shape == std::end(kShapes) ? nullptr : shape;
}

std::string ShapeNames()
{
    std::string names;
    for (const Shape& shape : kShapes)
        names.append(" ").append(shape.m_Name);
    return names;
}

Solid MakeSolid(const Shape& shape, const Part& part)
{
    Solid solid = shape.m_Make(part[shape.m_Name], part);
    solid.m_Crease = CreaseOf(shape, part);
    // Shading needs the crease set first. It also removes triangles without area, so the test for
    // an empty solid has to follow it.
    solid.Shade();
    if (solid.m_Triangles.empty())
        part[shape.m_Name].Expected("a shape with a surface");
    return solid;
}

}  // namespace pack
