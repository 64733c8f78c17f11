/*
 * Turns the source of a reference or a piece into a tree of nodes: splines, connection points and
 * walls. BuildReference writes a spline for the centre line and each lane of each route, then ends
 * that refer to their control points by path. BuildPiece loads the reference that its source names
 * and places the ends of its routes, or, for a dynamic one, lays a spline and walls along the
 * piece's own path. Those paths are plain text, so the names in them must match the keys of the
 * nodes.
 */
#include "pack/track/Pieces.h"

#include "pack/track/Build.h"

namespace pack {
namespace {

using namespace build;

constexpr int kCurveGranularity = 4;
constexpr const char* kObstacleLayer = "Obstacle";  // by the game's name, which the checks write as its number
constexpr float kWallHeight = 60;
constexpr float kWallThickness = 3;
// In place of a lane's number.
constexpr int kCentreLine = -1;

Node Triple(glm::vec3 v)
{
    v += 0.0f;  // no negative zeros
    return List({v.x, v.y, v.z});
}

Node Placed(Node object, const Waypoint& at)
{
    Put(object, "position", Triple(at.m_Position));
    // A heading straight along +z gives angles of zero, and the rotation is then left out. A
    // negative zero counts as zero in this comparison.
    if (at.EulerAngles() != glm::vec3(0))
        Put(object, "rotation", Triple(at.EulerAngles()));
    return object;
}

// Three points are named Start, Point 1 and End. Spline uses the names as keys and PointPath ends
// its paths with them, so a change here reaches both.
std::string PointName(const Route& route, size_t index)
{
    return index == 0 ? "Start" : index == route.size() - 1 ? "End" : fmt::format("Point {}", index);
}

// `firstPoint` holds the fields of its first control point.
Node Spline(const char* type, const Route& route, Node firstPoint = Map())
{
    Node points = Map();
    for (size_t index = 0; index < route.size(); ++index)
        Put(points, PointName(route, index),
            Placed(Object("ControlPoint", index == 0 ? firstPoint : Map()), route[index]));
    Node spline = Object(type, Map({{"m_Granularity", route.size() > 2 ? kCurveGranularity : 1}}));
    Put(spline, "children", points);
    return spline;
}

// The trunk keeps the bare name and the others add a letter for their place among the outputs:
// with trunk 1, lane 0 is Lane 0 A, Lane 0 and Lane 0 C on routes 0, 1 and 2. ReadOutputs takes at
// most 26, which keeps the letters within A to Z.
std::string SplineName(const Reference& reference, size_t route, int lane)
{
    const std::string name = lane == kCentreLine ? Reference::kAlignment : fmt::format("Lane {}", lane);
    return route == reference.m_Trunk ? name : fmt::format("{} {}", name, char('A' + route));
}

// The group names must be those that Splines gives its groups. With trunk 1, the end of lane 0 on
// route 2 is /Splines/Lane Splines/Lane 0 C/End.
std::string PointPath(const Reference& reference, size_t route, int lane, size_t index)
{
    return fmt::format("/Splines/{}/{}/{}", lane == kCentreLine ? "Alignment" : "Lane Splines",
                       SplineName(reference, route, lane), PointName(reference.m_Routes[route], index));
}

Node ReferenceSpline(const Reference& reference, size_t route, int lane)
{
    Node firstPoint = Map();
    // A branch has lost its points before the branch point, so its first one lies where the
    // trunk's branch point does, and is joined to it in the same lane.
    if (route != reference.m_Trunk)
        Put(firstPoint, "m_JoinedTo", PointPath(reference, reference.m_Trunk, lane, reference.m_BranchPoint));
    const float x = lane == kCentreLine ? 0 : reference.LaneX(lane);
    return Spline("TrackRefSpline", Beside(reference.m_Routes[route], x), firstPoint);
}

Node Splines(const Reference& reference)
{
    Node alignments = Map();
    Node lanes = Map();
    for (size_t route = 0; route < reference.m_Routes.size(); ++route) {
        for (int lane = kCentreLine; lane < reference.m_Lanes; ++lane)
            Put(lane == kCentreLine ? alignments : lanes, SplineName(reference, route, lane),
                ReferenceSpline(reference, route, lane));
    }
    return Group(Map({{"Alignment", Group(alignments)}, {"Lane Splines", Group(lanes)}}));
}

Node ReferenceEnd(const Reference& reference, const char* direction, size_t id, size_t route, size_t index)
{
    Node lanes = List();
    for (int lane = 0; lane < reference.m_Lanes; ++lane)
        Add(lanes, PointPath(reference, route, lane, index));
    const Node fields = Map({{"direction", direction},
                             {"connectionId", id},
                             {"alignmentSplineCP", PointPath(reference, route, kCentreLine, index)},
                             {"laneCPs", lanes},
                             {"owner", "../.."}});
    return Placed(Object("TrackRefConnectionPoint", fields), reference.m_Routes[route][index]);
}

Node PieceEnd(const char* direction, size_t id, const Waypoint& at)
{
    const Node fields = Map({{"parentTrack", "../.."}, {"direction", direction}, {"_connectionId", id}});
    return Placed(Object("TrackConnectionPoint", fields), at);
}

// The objects of one input and of the outputs, and the list of the outputs' names.
struct Connections {
    explicit Connections(Node input) : m_Objects(Map({{"Input 0", std::move(input)}})) {}

    void AddOutput(size_t id, Node output)
    {
        const std::string name = fmt::format("Output {}", id);
        Put(m_Objects, name, std::move(output));
        Add(m_Outputs, name);
    }

    Node m_Objects;
    Node m_Outputs = List();
};

// The box stands on the middle of the stretch, raised by 60 / 2 - 1 = 29, so it reaches from 1
// below the line to 59 above it. Its length includes the slope, but its heading drops the height,
// which keeps the wall upright.
Node Wall(glm::vec3 from, glm::vec3 to)
{
    const Node box = Map({{"m_Size", List({kWallThickness, kWallHeight, glm::distance(from, to)})}});
    const Node wall =
        Map({{"tag", "ObstacleLaneClosed"},
             {"layer", kObstacleLayer},
             {"components", Map({{"BoxCollider", box}, {"ColliderMeta", Map({{"metricDeathName", "Wall"}})}})}});
    const glm::vec3 along = to - from;
    return Placed(wall, {(from + to) / 2.0f + glm::vec3(0, kWallHeight / 2 - 1, 0), {along.x, 0, along.z}});
}

// Nothing in the game counts lanes: only these keep the hero on the rails.
void AddWalls(Node& children, const Reference& reference, const Route& leftmost, const Route& rightmost)
{
    // From the middle of the outermost lane, half a lane and half a wall further out. With 3 lanes
    // that is 3 + (3 + 3) / 2 = 6, which puts the inner face at 4.5, right on the lane's edge.
    const float x = reference.LaneX(reference.m_Lanes - 1) + (Reference::kLaneWidth + kWallThickness) / 2;
    for (const auto& [name, line] :
         {std::pair("Wall Left", Beside(leftmost, -x)), {"Wall Right", Beside(rightmost, x)}}) {
        for (size_t end = 1; end < line.size(); ++end)
            Put(children, end == 1 ? name : fmt::format("{} {}", name, end),
                Wall(line[end - 1].m_Position, line[end].m_Position));
    }
}

Node WithExtras(Node root, Node children, const Node& source)
{
    Put(root, "children", std::move(children));
    root.Merge(Map({{"components", source["components"]}, {"children", source["children"]}}));
    return root;
}

// `routes` are the piece's centre lines, one for each output.
Node Piece(const char* type, const Node& source, const std::vector<Route>& routes, size_t trunk, Node fields,
           Node children)
{
    // Only the trunk reaches back to the input, so its first point is the piece's input. The
    // outputs keep the order of the routes, and their place in it is their id.
    Connections ends(PieceEnd("Input", 0, routes[trunk].front()));
    for (size_t id = 0; id < routes.size(); ++id)
        ends.AddOutput(id, PieceEnd("Output", id, routes[id].back()));
    Put(children, "Connection Points", Group(ends.m_Objects));
    fields.Merge(Map({{"categories", source["categories"]},
                      {"_refTrack", "$" + source["ref"].Text()},
                      {"inputConnections", List({"Input 0"})},
                      {"outputConnections", ends.m_Outputs},
                      {"_connectionsGroup", "./Connection Points"},
                      {"initialized", true}}));
    return WithExtras(Object(type, fields), children, source);
}

// Its walls are its own, since those of a reference would not be bent.
Node DynamicPiece(const Reference& reference, const Node& source)
{
    const Route path = ReadPath(source.Required("path"));
    Node spline = Spline("DynamicTrackSpline", path);
    spline.Merge(Object("DynamicTrackSpline", Map({{"owner", ".."}})));
    Node children = Map({{"DynamicTrackSpline", spline}});
    // The reference gives only the lane count for these walls, not its length or route. With a
    // single output the same path bounds both sides.
    if (reference.m_HasWalls)
        AddWalls(children, reference, path, path);
    return Piece("DynamicTrack", source, std::vector<Route>(1, path), 0, Map({{"dynamicPath", "./DynamicTrackSpline"}}),
                 children);
}

}  // namespace

Node BuildReference(Job&, const Node& source)
{
    const Reference reference = Reference::Read(source);
    const std::vector<Route>& routes = reference.m_Routes;
    Connections ends(ReferenceEnd(reference, "Input", 0, reference.m_Trunk, 0));
    for (size_t id = 0; id < routes.size(); ++id)
        ends.AddOutput(id, ReferenceEnd(reference, "Output", id, id, routes[id].size() - 1));
    Node children = Map({{"Splines", Splines(reference)}, {"Connection Points", Group(ends.m_Objects)}});
    // Outputs run from left to right, so the ways to the first and the last bound the whole fork.
    // Nothing is put between the branches.
    if (reference.m_HasWalls && !reference.m_IsDynamic)
        AddWalls(children, reference, reference.WayTo(0), reference.WayTo(routes.size() - 1));
    const Node fields = Map({{"inputs", List({"Input 0"})},
                             {"outputs", ends.m_Outputs},
                             {"_splineGroup", "./Splines"},
                             {"_alignmentSplineGroup", "./Splines/Alignment"},
                             {"_laneSplineGroup", "./Splines/Lane Splines"},
                             {"_refConnectionGroup", "./Connection Points"}});
    return WithExtras(Object(reference.m_IsDynamic ? "DynamicTrackRef" : "StaticTrackRef", fields), children, source);
}

Node BuildPiece(Job& job, const Node& source)
{
    source.AllowOnly("ref categories path components children");
    const Reference reference = Reference::Load(job, source.Required("ref"));
    if (reference.m_IsDynamic)
        return DynamicPiece(reference, source);
    if (source["path"])
        source["path"].Fail("only a dynamic reference can be laid along a path");
    // The routes serve only to place the connection points. Walls of a static reference are built
    // with the reference, so no children are handed over.
    return Piece("StaticTrack", source, reference.m_Routes, reference.m_Trunk, Map(), Map());
}

}  // namespace pack
