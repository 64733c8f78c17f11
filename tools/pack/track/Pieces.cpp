#include "pack/track/Pieces.h"

#include "pack/track/Build.h"

namespace pack {
namespace {

using namespace build;

constexpr int kMostLanes = 5;
constexpr int kObstacleLayer = 11;
constexpr float kWallHeight = 60;
constexpr float kWallThickness = 3;

Node Spline(float x, float length)
{
    const auto point = [](float z) {
        Node object = Object("ControlPoint");
        Put(object, "position", List({0, 0, z}));
        return object;
    };
    Node spline = Object("TrackRefSpline", Map({{"m_Granularity", 1}}));
    Put(spline, "position", List({x, 0, 0}));
    Put(spline, "children", Map({{"Start", point(0)}, {"End", point(length)}}));
    return spline;
}

std::string LaneName(int lane)
{
    return fmt::format("Lane {}", lane);
}

Node Splines(const Reference& reference)
{
    Node lanes = Map();
    for (int lane = 0; lane < reference.m_Lanes; ++lane)
        Put(lanes, LaneName(lane), Spline(reference.LaneX(lane), reference.m_Length));
    const Node alignment = Map({{Reference::kAlignment, Spline(0, reference.m_Length)}});
    return Group(Map({{"Alignment", Group(alignment)}, {"Lane Splines", Group(lanes)}}));
}

Node ReferenceEnd(const Reference& reference, const char* direction, const char* point, float z)
{
    Node lanes = List();
    for (int lane = 0; lane < reference.m_Lanes; ++lane)
        Add(lanes, fmt::format("/Splines/Lane Splines/{}/{}", LaneName(lane), point));
    Node end = Object("TrackRefConnectionPoint",
                      Map({{"direction", direction},
                           {"alignmentSplineCP", fmt::format("/Splines/Alignment/{}/{}", Reference::kAlignment, point)},
                           {"laneCPs", lanes},
                           {"owner", "../.."}}));
    Put(end, "position", List({0, 0, z}));
    return end;
}

// Nothing in the game counts lanes: only these keep the hero on the rails.
Node Wall(const Reference& reference, float side)
{
    const float x = reference.LaneX(reference.m_Lanes - 1) + (Reference::kLaneWidth + kWallThickness) / 2;
    return Map({{"tag", "ObstacleLaneClosed"},
                {"layer", kObstacleLayer},
                {"position", List({side * x, kWallHeight / 2 - 1, reference.m_Length / 2})},
                {"components",
                 Map({{"BoxCollider", Map({{"m_Size", List({kWallThickness, kWallHeight, reference.m_Length})}})},
                      {"ColliderMeta", Map({{"metricDeathName", "Wall"}})}})}});
}

Node ConnectionPoints(Node input, Node output)
{
    return Group(Map({{"Input 0", std::move(input)}, {"Output 0", std::move(output)}}));
}

Node WithExtras(Node generated, const Node& source)
{
    generated.Merge(Map({{"components", source["components"]}, {"children", source["children"]}}));
    return generated;
}

}  // namespace

Reference Reference::Read(const Node& source)
{
    source.AllowOnly("length lanes walls components children");
    return {source.Required("length").Positive(), source["lanes"].IntegerOr(3, 1, kMostLanes)};
}

Reference Reference::Load(Job& job, const Node& path)
{
    return Read(LoadIncluded(job, Node::Scalar(path.Text() + ".ref", true, path.Where())));
}

Node BuildReference(Job&, const Node& source)
{
    const Reference reference = Reference::Read(source);
    Node children =
        Map({{"Splines", Splines(reference)},
             {"Connection Points", ConnectionPoints(ReferenceEnd(reference, "Input", "Start", 0),
                                                    ReferenceEnd(reference, "Output", "End", reference.m_Length))}});
    if (source["walls"].BoolOr(true)) {
        Put(children, "Wall Left", Wall(reference, -1));
        Put(children, "Wall Right", Wall(reference, 1));
    }
    Node root = Object("StaticTrackRef", Map({{"inputs", List({"Input 0"})},
                                              {"outputs", List({"Output 0"})},
                                              {"_splineGroup", "./Splines"},
                                              {"_alignmentSplineGroup", "./Splines/Alignment"},
                                              {"_laneSplineGroup", "./Splines/Lane Splines"},
                                              {"_refConnectionGroup", "./Connection Points"}}));
    Put(root, "children", children);
    return WithExtras(root, source);
}

Node BuildPiece(Job& job, const Node& source)
{
    source.AllowOnly("ref categories components children");
    const Reference reference = Reference::Load(job, source.Required("ref"));
    const auto end = [](const char* direction, float z) {
        Node point = Object("TrackConnectionPoint", Map({{"parentTrack", "../.."}, {"direction", direction}}));
        Put(point, "position", List({0, 0, z}));
        return point;
    };
    Node root = Object("StaticTrack", Map({{"categories", source["categories"]},
                                           {"_refTrack", "$" + source["ref"].Text()},
                                           {"inputConnections", List({"Input 0"})},
                                           {"outputConnections", List({"Output 0"})},
                                           {"_connectionsGroup", "./Connection Points"},
                                           {"initialized", true}}));
    Put(root, "children",
        Map({{"Connection Points", ConnectionPoints(end("Input", 0), end("Output", reference.m_Length))}}));
    return WithExtras(root, source);
}

}  // namespace pack
