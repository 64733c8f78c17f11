/*
 * Makes the lines of waypoints that the track is built along and shifts them sideways; each point
 * carries a heading, which EulerAngles and Beside work from.
 */
#include "pack/track/Route.h"

#include <algorithm>
#include <cmath>

namespace pack {

glm::vec3 Waypoint::EulerAngles() const
{
    // Climbing gives a negative pitch: a heading of (0, 1, 1) becomes -45 degrees.
    const float pitch = -std::atan2(m_Heading.y, std::hypot(m_Heading.x, m_Heading.z));
    return glm::degrees(glm::vec3(pitch, std::atan2(m_Heading.x, m_Heading.z), 0));
}

Route StraightRoute(float length, int steps)
{
    Route route;
    for (int step = 0; step <= steps; ++step)
        route.push_back({{0, 0, length * static_cast<float>(step) / static_cast<float>(steps)}});
    return route;
}

Route SwingingRoute(float length, int steps, int firstBent, glm::vec2 offset)
{
    Route route = StraightRoute(length, steps);
    const float swingLength = length - route[firstBent].m_Position.z;
    for (int step = firstBent; step <= steps; ++step) {
        const float t = static_cast<float>(step - firstBent) / static_cast<float>(steps - firstBent);
        route[step].m_Position += glm::vec3(offset * (t * t * (3 - 2 * t)), 0);
        // The derivative of the position by t. Its sideways part is zero at t = 0 and t = 1, so
        // both ends face +Z; halfway, an offset of 6 has moved the point by 3 and gives a heading
        // of 9 aside.
        route[step].m_Heading = glm::vec3(offset * (6 * t * (1 - t)), swingLength);
    }
    return route;
}

Route RouteThrough(std::span<const glm::vec3> points)
{
    Route route;
    for (size_t i = 0; i < points.size(); ++i)
        route.push_back({points[i], points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1]});
    return route;
}

Route Beside(Route route, float offset)
{
    // The heading needs an x or a z, or there is nothing to normalise. The height stays as it was.
    for (Waypoint& point : route)
        point.m_Position += glm::normalize(glm::vec3(point.m_Heading.z, 0, -point.m_Heading.x)) * offset;
    return route;
}

}  // namespace pack
