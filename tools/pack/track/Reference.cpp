/*
 * Reads the source of a reference into its measures, flags and centre lines, and the path of a
 * dynamic piece into a route. With outputs, LayOutputs makes the one with the smallest offset the
 * trunk and cuts the others down to what follows the branch point. WayTo puts the trunk's
 * beginning back in front of such a branch.
 */
#include "pack/track/Reference.h"

#include "pack/source/Document.h"

#include <algorithm>
#include <cmath>

namespace pack {
namespace {

constexpr int kMostLanes = 5;
// A curve through unevenly spaced points overshoots, so a swing has them all equally far apart: about this far.
constexpr float kSwingStep = 10;
constexpr int kFewestSwingSteps = 4;

std::vector<glm::vec2> ReadOutputs(const Node& outputs)
{
    std::vector<glm::vec2> offsets;
    for (const Node& output : outputs.Items(1, 26)) {
        const std::span<const Node> parts = output.Items(1, 2);
        const glm::vec2 offset(parts[0].Float(), parts.size() > 1 ? parts[1].Float() : 0);
        if (!offsets.empty() && offset.x < offsets.back().x)
            output.Fail("outputs must be listed from left to right");
        offsets.push_back(offset);
    }
    return offsets;
}

void LayOutputs(Reference& reference, const Node& source)
{
    const float length = reference.m_Length;
    const float split = source["split"].FloatOr(length / 2);
    if (split <= 0 || split >= length)
        source["split"].Expected("a distance inside the piece");
    // A length of 60 gives 6 steps, while 25 gives 3, raised to 4. The split moves to the nearest
    // step: 12 of 60 becomes step 1, at 10. Having at least 4 steps also keeps the clamp's upper
    // bound at 2 or more.
    const int steps = std::max(int(std::ceil(length / kSwingStep)), kFewestSwingSteps);
    // Never at the input, whose control points are joined to the piece before.
    reference.m_BranchPoint = std::clamp(int(std::lround(split / length * float(steps))), 1, steps - 2);

    const std::vector<glm::vec2> offsets = ReadOutputs(source["outputs"]);
    // Of equally long offsets the first wins, so -6 and 6 make the left one the trunk.
    const auto straightest =
        std::ranges::min_element(offsets, {}, [](glm::vec2 offset) { return glm::length(offset); });
    reference.m_Trunk = straightest - offsets.begin();
    for (const glm::vec2& offset : offsets) {
        Route& route = reference.m_Routes.emplace_back(SwingingRoute(length, steps, reference.m_BranchPoint, offset));
        // Compared by address, so that of two equal offsets only one stays whole.
        if (&offset != &*straightest)
            route.erase(route.begin(), route.begin() + reference.m_BranchPoint);
    }
}

}  // namespace

Reference Reference::Read(const Node& source)
{
    source.AllowOnly("length lanes walls outputs split dynamic components children");
    Reference reference;
    reference.m_Length = source.Required("length").Positive();
    reference.m_Lanes = source["lanes"].IntegerOr(3, 1, kMostLanes);
    reference.m_HasWalls = source["walls"].BoolOr(true);
    reference.m_IsDynamic = source["dynamic"].BoolOr(false);
    if (reference.m_IsDynamic && source["outputs"])
        source["outputs"].Fail("a dynamic piece has its one output at the end of its path");
    if (source["outputs"])
        LayOutputs(reference, source);
    else  // one that is to be bent must have more than two control points
        reference.m_Routes.push_back(StraightRoute(reference.m_Length, reference.m_IsDynamic ? 2 : 1));
    return reference;
}

Reference Reference::Load(Job& job, const Node& path)
{
    return Read(LoadIncluded(job, Node::Scalar(path.Text() + ".ref", true, path.Where())));
}

Route Reference::WayTo(size_t output) const
{
    Route way = m_Routes[output];
    // The trunk's points stop short of the branch point, since the branch starts with its own copy
    // of it. With 6 steps and branch point 3, 3 + 4 points give the full 7.
    if (output != m_Trunk)
        way.insert(way.begin(), m_Routes[m_Trunk].begin(), m_Routes[m_Trunk].begin() + m_BranchPoint);
    return way;
}

Route ReadPath(const Node& path)
{
    std::vector<glm::vec3> points;
    for (const Node& point : path.Items(2, 1000)) {
        const std::span<const Node> xyz = point.Items(3, 3);
        points.emplace_back(xyz[0].Float(), xyz[1].Float(), xyz[2].Float());
    }
    const Route route = RouteThrough(points);
    // A heading comes from the points on both sides, so a path that goes straight up or turns back
    // on itself can have none along the ground. Beside would then normalise a zero vector.
    if (std::ranges::any_of(route, [](const Waypoint& at) { return at.m_Heading.x == 0 && at.m_Heading.z == 0; }))
        path.Fail("a path must move on along the ground at every point");
    return route;
}

}  // namespace pack
