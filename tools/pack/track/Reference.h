#pragma once

#include "pack/source/Job.h"
#include "pack/track/Route.h"

namespace pack {

// A stretch of rails along +z, as its source describes it.
struct Reference {
    static constexpr float kLaneWidth = 3;
    static constexpr const char* kAlignment = "Align";

    static Reference Read(const Node& source);
    // Reads the one at a resource path.
    static Reference Load(Job& job, const Node& path);

    float LaneX(int lane) const { return (float(lane) - float(m_Lanes - 1) / 2) * kLaneWidth; }
    // The centre line from the input to an output.
    Route WayTo(size_t output) const;

    float m_Length = 0;
    int m_Lanes = 0;
    bool m_HasWalls = true;
    bool m_IsDynamic = false;  // its pieces bend it along paths of their own
    // A centre line for each output, from left to right. The trunk starts at the input, and the others branch off it.
    std::vector<Route> m_Routes;
    size_t m_Trunk = 0;
    int m_BranchPoint = 0;  // a waypoint of the trunk
};

// The path of a dynamic piece.
Route ReadPath(const Node& path);

}  // namespace pack
