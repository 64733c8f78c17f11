/*
 * Changes the corners and triangles of an assembly as a part's keys ask. ApplyOperators goes
 * through a fixed table and calls the function for each key that the part has, so the table and
 * not the document decides the order. Many functions read their options through Settings and
 * measure with a Ruler, which tells how far along a direction a point lies, from 0 to 1. Those
 * that move corners do so through Displace. Occlude and Tint can also be called directly, as the
 * model builder does.
 */
#include "pack/model/Operators.h"

#include <algorithm>

namespace pack {
namespace {

// An operator takes a map of its settings, or just the first of them.
class Settings {
public:
    Settings(const Node& value, std::string_view keys) : m_Value(value)
    {
        if (value.IsMap())
            value.AllowOnly(keys);
        // The first word of keys names the main setting, which a map must have. So "twist: 30"
        // means the same as "twist: {by: 30}".
        m_Main = value.IsMap() ? &value.Required(SplitWords(keys).front()) : &value;
    }

    const Node& Main() const { return *m_Main; }
    const Node& operator[](std::string_view key) const { return m_Value[key]; }

private:
    // Both members refer to the caller's node, which has to outlive this object.
    const Node& m_Value;
    const Node* m_Main;
};

// The extent of an assembly along a direction, which is an axis or a vector.
struct Ruler {
    Ruler(Assembly& assembly, const Node& along)
    {
        if (along.IsList())
            m_Direction = ReadPoint(along);
        else
            m_Direction[ReadAxis(along, 1)] = 1;
        // Bounds works on vectors, so the distance fills all three components and x is read back.
        Bounds extent;
        assembly.ForEachCorner([&](const Corner& corner) { extent.Add(Vec3(dot(corner.m_Position, m_Direction))); });
        m_Start = extent.m_Min.x;
        // The lower limit keeps Fraction from dividing by zero when the assembly is flat in this
        // direction.
        m_Length = std::max(extent.Size().x, 1e-6f);
    }

    // With corners from y = 2 to y = 6, a point at y = 3 gives 0.25. The direction may have any
    // length but zero, since point, start and length scale alike. The extent stays as first
    // measured, even while corners move.
    float Fraction(Vec3 point) const { return (dot(point, m_Direction) - m_Start) / m_Length; }

    void Divide(Assembly& assembly, int count) const
    {
        // It takes one cut fewer than there are pieces: a length of 2 from 0 with a count of 4 is
        // cut at 0.5, 1 and 1.5.
        for (int i = 1; i < count; ++i)
            assembly.ForEachSolid([&](Solid& solid) { solid.Slice(m_Direction, m_Start + m_Length * i / count); });
    }

    Vec3 m_Direction{0};
    float m_Start = 0;
    float m_Length = 0;
};

// The value at a fraction of the way through evenly spaced ones.
template <typename Value>
Value Blend(const std::vector<Value>& values, float fraction)
{
    // The list must not be empty, or its size less one wraps around. With three values, 0.75 gives
    // position 1.5, halfway between the second and the third. At 1 the next index is held at the
    // last value.
    const float position = glm::clamp(fraction, 0.f, 1.f) * static_cast<float>(values.size() - 1);
    const auto index = static_cast<size_t>(position);
    return glm::mix(values[index], values[std::min(index + 1, values.size() - 1)], glm::fract(position));
}

std::vector<Color> ReadColors(const Node& node, const Part& part)
{
    std::vector<Color> colors;
    for (const Node& color : node.Items(1, SIZE_MAX))
        colors.push_back(part.ReadColor(color));
    return colors;
}

// Moves every corner first and shades the solids afterwards, so that shading sees the finished
// form.
void Displace(Assembly& assembly, const auto& move)
{
    assembly.ForEachCorner([&](Corner& corner) { corner.m_Position = move(corner.m_Position); });
    assembly.ForEachSolid([](Solid& solid) { solid.Shade(); });
}

void Paint(Triangle& triangle, Color color)
{
    for (Corner& corner : triangle.m_Corners)
        corner.m_Color = color;
}

// Keeps the form and adds corners for later operators: a long face with corners at its ends alone
// can neither follow a bend nor show a gradient of three colors.
void Slices(Assembly& assembly, const Node& value, const Part&)
{
    const Settings settings(value, "count along");
    Ruler(assembly, settings["along"]).Divide(assembly, settings.Main().Integer(1, 256));
}

void Taper(Assembly& assembly, const Node& value, const Part&)
{
    const Settings settings(value, "to along");
    const int axis = ReadAxis(settings["along"], 1);
    const Vec2 across = ReadVec2(settings.Main());
    // The two factors go to the other axes in x, y, z order, and the axis itself keeps 1. With
    // 'to' as [0.5, 1] along y, x is scaled by 0.75 halfway up and by 0.5 at the end.
    const Vec3 end = axis == 0 ? Vec3(1, across) : axis == 1 ? Vec3(across.x, 1, across.y) : Vec3(across, 1);
    const Ruler ruler(assembly, settings["along"]);
    // Points are scaled about the origin, not about the middle of the assembly, so a part off to
    // the side also moves inwards.
    Displace(assembly, [&](Vec3 point) { return point * mix(Vec3(1), end, ruler.Fraction(point)); });
}

void Twist(Assembly& assembly, const Node& value, const Part&)
{
    const Settings settings(value, "by along");
    const Ruler ruler(assembly, settings["along"]);
    const float angle = glm::radians(settings.Main().Float());
    Displace(assembly, [&](Vec3 point) {
        // The axis runs through the origin, and the angle grows from none at the start to the full
        // one at the end. angleAxis needs a unit vector, which a direction given as a list need
        // not be.
        return angleAxis(angle * ruler.Fraction(point), normalize(ruler.m_Direction)) * point;
    });
}

void Lean(Assembly& assembly, const Node& value, const Part&)
{
    const Settings settings(value, "by along");
    const Ruler ruler(assembly, settings["along"]);
    const Vec3 shift = ReadPoint(settings.Main());
    // The start stays where it is, and the far end moves by the whole shift.
    Displace(assembly, [&](Vec3 point) { return point + shift * ruler.Fraction(point); });
}

void Bend(Assembly& assembly, const Node& value, const Part&)
{
    const Settings settings(value, "by along towards");
    // The default is to bend y towards x; if x is the length, it bends towards y.
    const int along = ReadAxis(settings["along"], 1), towards = ReadAxis(settings["towards"], along == 0 ? 1 : 0);
    if (along == towards)
        value.Fail("expected 'along' and 'towards' to differ");
    // An angle of zero would divide by zero in the radius below.
    if (settings.Main().Float() == 0)
        return;
    const Ruler ruler(assembly, settings["along"]);
    // The arc keeps the original length where 'towards' is 0: a length of 3.14 bent by 90 degrees
    // has a radius of 2, and its end lands 2 along and 2 towards. A negative angle gives a
    // negative radius and bends the other way.
    const float radius = ruler.m_Length / glm::radians(settings.Main().Float());
    Displace(assembly, [&](Vec3 point) {
        // Both values need the old point, so they are computed before its coordinates are
        // overwritten.
        const float angle = (point[along] - ruler.m_Start) / radius, reach = radius - point[towards];
        point[along] = ruler.m_Start + reach * std::sin(angle);
        point[towards] = radius - reach * std::cos(angle);
        return point;
    });
}

void Rough(Assembly& assembly, const Node& value, const Part& part)
{
    const Settings settings(value, "by pin");
    const Vec3 amount = ReadVec3(settings.Main());
    const Bounds bounds = assembly.Measure();
    const Dice luck = part.DiceFor("rough");
    Displace(assembly, [&](Vec3 point) {
        for (const Node& axis : settings["pin"].Items()) {
            // True within 0.0001 of either end of the bounds, measured before anything moved, so
            // the outermost corners on a pinned axis stay put.
            if (std::abs(bounds.Fraction(point)[ReadAxis(axis, 0)] - 0.5f) > 0.4999f)
                return point;
        }
        // The dice depend on the place and not on the order of corners, so corners that meet in a
        // point move together and no gap opens.
        Dice dice = luck.Fork(PlaceKey(point));
        // The braces fix the order of the three draws; parentheses would leave it to the compiler.
        return point + amount * Vec3{dice.Signed(), dice.Signed(), dice.Signed()};
    });
}

void Cut(Assembly& assembly, const Node& value, const Part&)
{
    value.AllowOnly("x y z");
    for (const Node& range : value.Entries()) {
        Vec3 direction{0};
        // AllowOnly has admitted just x, y and z, so the letter gives index 0, 1 or 2.
        direction[range.Key()[0] - 'x'] = 1;
        const auto ends = range.Items(2, 2);
        for (const auto& [end, side] : {std::pair{&ends[0], 1.f}, {&ends[1], -1.f}}) {
            // An empty end leaves that side uncut.
            if (!*end)
                continue;
            // The plane is positive on the side that stays. For x from -1 to 2 it is x + 1 at the
            // lower end and 2 - x at the upper.
            const glm::vec4 plane = glm::vec4(direction, -end->Float()) * side;
            assembly.ForEachSolid([&](Solid& solid) {
                // After the slice no triangle crosses the plane, so its centre tells its side.
                // Triangles that lie in the plane itself are removed too.
                solid.Slice(Vec3(plane), -plane.w);
                std::erase_if(solid.m_Triangles, [&](const Triangle& triangle) {
                    return dot(plane, {triangle.Centre(), 1}) < 1e-6f;
                });
            });
        }
    }
}

void Gradient(Assembly& assembly, const Node& value, const Part& part)
{
    const Settings settings(value, "colors along");
    const std::vector<Color> colors = ReadColors(settings.Main(), part);
    // Here the fraction is the distance from the y axis, at any height, divided by that of the
    // farthest corner.
    if (settings["along"].IsScalar() && settings["along"].Text() == "out") {
        const auto reach = [](const Corner& corner) { return std::hypot(corner.m_Position.x, corner.m_Position.z); };
        float farthest = 1e-6f;
        assembly.ForEachCorner([&](const Corner& corner) { farthest = std::max(farthest, reach(corner)); });
        assembly.ForEachCorner([&](Corner& corner) { corner.m_Color = Blend(colors, reach(corner) / farthest); });
        return;
    }
    const Ruler ruler(assembly, settings["along"]);
    // This replaces the color instead of multiplying it, so a gradient covers what stripes have
    // painted.
    assembly.ForEachCorner([&](Corner& corner) { corner.m_Color = Blend(colors, ruler.Fraction(corner.m_Position)); });
}

void Stripes(Assembly& assembly, const Node& value, const Part& part)
{
    const Settings settings(value, "colors count along");
    const std::vector<Color> colors = ReadColors(settings.Main(), part);
    // Without a count there is one stripe per color. With more stripes the colors repeat: five
    // stripes of three colors take 0, 1, 2, 0, 1.
    const int count = settings["count"].IntegerOr(static_cast<int>(colors.size()), 1, 256);
    const bool around = settings["along"].IsScalar() && settings["along"].Text() == "around";
    const Ruler ruler(assembly, around ? Node() : settings["along"]);
    // Cutting at the borders puts each triangle in a single stripe. Stripes that go around are not
    // cut, so there a triangle takes the stripe that its centre is in.
    if (!around)
        ruler.Divide(assembly, count);
    assembly.ForEachTriangle([&](Triangle& triangle) {
        const Vec3 centre = triangle.Centre();
        // Angles count from +z, and half a stripe is added to centre the first one there: with
        // four stripes it covers -45 to 45 degrees.
        const float fraction = around ? glm::fract(glm::degrees(std::atan2(centre.x, centre.z)) / 360 + 0.5f / count)
                                      : ruler.Fraction(centre);
        // The clamp keeps a fraction of exactly 1 in the last stripe.
        Paint(triangle, colors[std::clamp(static_cast<int>(fraction * count), 0, count - 1) % colors.size()]);
    });
}

void Top(Assembly& assembly, const Node& value, const Part& part)
{
    const Settings settings(value, "color slope");
    const Color color = part.ReadColor(settings.Main());
    // The cosine turns the greatest slope into the least y of a unit normal: 40 degrees gives
    // about 0.77. A triangle without area yields NaN, fails the comparison and keeps its color.
    const float leastRise = std::cos(glm::radians(settings["slope"].FloatOr(40)));
    assembly.ForEachTriangle([&](Triangle& triangle) {
        if (normalize(triangle.Cross()).y >= leastRise)
            Paint(triangle, color);
    });
}

void Mottle(Assembly& assembly, const Node& value, const Part& part)
{
    const Dice luck = part.DiceFor("mottle");
    const float amount = value.Float();
    assembly.ForEachSolid([&](Solid& solid) {
        for (Triangle& triangle : solid.m_Triangles) {
            for (Corner& corner : triangle.m_Corners) {
                // The factor depends on the place, so corners that meet get the same one. With a
                // crease of zero the face's centre is used, which gives its three corners one
                // shade.
                const Vec3 spot = solid.m_Crease > 0 ? corner.m_Position : triangle.Centre();
                corner.m_Color *= Color(Vec3(1 + amount * luck.Fork(PlaceKey(spot)).Signed()), 1);
            }
        }
    });
}

// Darkens towards the bottom, along y: a depth of 0.3 leaves 0.7 of the color at the lowest corner
// and the whole at the highest. It is unrelated to the Solid::Shade that Displace calls.
void Shade(Assembly& assembly, const Node& value, const Part&)
{
    const Ruler ruler(assembly, {});
    const float depth = value.Float();
    assembly.ForEachCorner(
        [&](Corner& corner) { corner.m_Color *= Color(Vec3(1 - depth * (1 - ruler.Fraction(corner.m_Position))), 1); });
}

void TintBy(Assembly& assembly, const Node& value, const Part& part)
{
    // One roll chooses one color for the whole assembly, and the list needs at least one entry to
    // choose from.
    const Node& tint = value.Items()[part.DiceFor("tint").Below(value.Items(1, SIZE_MAX).size())];
    Tint(assembly, part.ReadColor(tint));
}

void Alpha(Assembly& assembly, const Node& value, const Part&)
{
    const Settings settings(value, "values along");
    std::vector<float> alphas;
    std::ranges::transform(settings.Main().Items(1, SIZE_MAX), std::back_inserter(alphas), &Node::Float);
    const Ruler ruler(assembly, settings["along"]);
    // Scales the alpha that is there, so transparency from a color or an earlier tint is kept.
    assembly.ForEachCorner(
        [&](Corner& corner) { corner.m_Color.a *= Blend(alphas, ruler.Fraction(corner.m_Position)); });
}

// Each face takes the picture as seen from the axis that it faces most. V runs downwards, as in the file.
void Uv(Assembly& assembly, const Node& value, const Part&)
{
    const bool fit = value.Text() == "fit";
    // With a number, the picture spans a cube of that size from the origin, so uvs can run beyond
    // 0 to 1. With 'fit' it spans the assembly's own bounds.
    const Bounds frame = fit ? assembly.Measure() : Bounds{Vec3(0), Vec3(value.Positive())};
    assembly.ForEachSolid([](Solid& solid) { solid.m_HasUvs = true; });
    assembly.ForEachTriangle([&](Triangle& triangle) {
        const Vec3 facing = triangle.Cross(), size = abs(facing);
        for (Corner& corner : triangle.m_Corners) {
            const Vec3 at = frame.Fraction(corner.m_Position);
            // Comparing sizes needs no unit normal. Ties go to y first and then to z, and the sign
            // of the facing flips u so that opposite sides do not show the picture mirrored.
            if (size.y >= size.x && size.y >= size.z)
                corner.m_Uv = {at.x, 1 - at.z};
            else if (size.z >= size.x)
                corner.m_Uv = {facing.z < 0 ? at.x : 1 - at.x, 1 - at.y};
            else
                corner.m_Uv = {facing.x > 0 ? at.z : 1 - at.z, 1 - at.y};
        }
    });
}

void Faces(Assembly& assembly, const Node& value, const Part&)
{
    if (value.Text() != "inside" && value.Text() != "both")
        value.Expected("inside or both");
    assembly.ForEachSolid([&](Solid& solid) {
        // Copied before the turn, so that 'both' ends with each triangle twice, once per side. As
        // this is the last row of the table, Top and Uv have already read the faces in their first
        // direction.
        const std::vector<Triangle> outside = solid.m_Triangles;
        solid.TurnInsideOut();
        if (value.Text() == "both")
            solid.m_Triangles.insert(solid.m_Triangles.end(), outside.begin(), outside.end());
    });
}

struct Operator {
    std::string_view m_Name;
    void (*m_Apply)(Assembly& assembly, const Node& value, const Part& part);
};

// Stripes come before the deformers, so that they follow a bend.
constexpr Operator kOperators[] = {
    {"slices", Slices},     {"stripes", Stripes}, {"taper", Taper},   {"twist", Twist},
    {"lean", Lean},         {"bend", Bend},       {"rough", Rough},   {"cut", Cut},
    {"gradient", Gradient}, {"top", Top},         {"mottle", Mottle}, {"shade", Shade},
    {"tint", TintBy},       {"alpha", Alpha},     {"uv", Uv},         {"faces", Faces},
};

}  // namespace

void ApplyOperators(Assembly& assembly, const Part& part)
{
    // Each row works on the result of those before it. Slices supply corners for the deformers,
    // and gradient, shade and alpha measure the form after its bends and cuts. Moving a row
    // changes how existing models look.
    for (const Operator& row : kOperators) {
        if (const Node& value = part[row.m_Name])
            row.m_Apply(assembly, value, part);
    }
}

// Puts a space before each name, the first included, so the result can be appended to another list
// of keys as it is.
std::string OperatorNames()
{
    std::string names;
    for (const Operator& row : kOperators)
        names.append(" ").append(row.m_Name);
    return names;
}

void Occlude(Assembly& assembly, const Node& value)
{
    constexpr Vec3 kCoolShadow{1, 0.95f, 0.8f};  // takes away less blue than red
    const Settings settings(value, "height strength");
    const float height = settings.Main().Positive(), strength = settings["strength"].FloatOr(0.35f);
    assembly.ForEachCorner([&](Corner& corner) {
        // Height counts from y = 0, not from the lowest corner. The shadow is full there and
        // below, and fades smoothly to nothing at the given height. With a strength of 0.35, the
        // ground keeps 0.65 of its red and 0.72 of its blue.
        const float darkness = strength * (1 - glm::smoothstep(0.f, height, corner.m_Position.y));
        corner.m_Color *= Color(1.f - kCoolShadow * darkness, 1);
    });
}

void Tint(Assembly& assembly, Color tint)
{
    // Multiplies alpha as well, which Mottle, Shade and Occlude leave alone by using a fourth
    // component of 1.
    assembly.ForEachCorner([&](Corner& corner) { corner.m_Color *= tint; });
}

}  // namespace pack
