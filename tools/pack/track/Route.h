#pragma once

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace pack {

// A point of a line along the track, and the way that the line runs there.
struct Waypoint {
    glm::vec3 m_Position{0};
    glm::vec3 m_Heading{0, 0, 1};

    // In degrees, without roll.
    glm::vec3 EulerAngles() const;
};

using Route = std::vector<Waypoint>;

// Along +Z from the origin, in equal steps.
Route StraightRoute(float length, int steps);
// The same as far as step `firstBent`, from where it swings over to end `offset` aside and up, facing +Z again.
Route SwingingRoute(float length, int steps, int firstBent, glm::vec2 offset);
Route RouteThrough(std::span<const glm::vec3> points);
// That many metres to the right of it.
Route Beside(Route route, float offset);

}  // namespace pack
