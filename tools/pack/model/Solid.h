#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace pack {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Color = glm::vec4;
using Quat = glm::quat;

struct Corner {
    Vec3 m_Position{0};
    Vec3 m_Normal{0, 1, 0};
    Color m_Color{1};
    Vec2 m_Uv{0};
};

struct Triangle {
    // Points outwards, and is twice as long as the area is large.
    Vec3 Cross() const;
    Vec3 Centre() const;

    std::array<Corner, 3> m_Corners;
};

struct Bounds {
    void Add(Vec3 point);
    Vec3 Size() const { return m_Max - m_Min; }
    // Where a point lies, from 0 to 1 on each axis.
    Vec3 Fraction(Vec3 point) const { return (point - m_Min) / glm::max(Size(), 1e-6f); }

    Vec3 m_Min{std::numeric_limits<float>::max()};
    Vec3 m_Max{std::numeric_limits<float>::lowest()};
};

// The surface of one shape, as loose triangles. Corners that lie in one place count as joined.
struct Solid {
    // Adds a convex polygon, leaving out triangles without area.
    void AddPolygon(std::span<const Vec3> points, Color color);
    void AddPolygon(std::initializer_list<Vec3> points, Color color) { AddPolygon(std::span(points), color); }

    // Works out the normals: smooth across each edge that bends by less than m_Crease.
    void Shade();
    void TurnInsideOut();
    // Splits the triangles that cross the plane dot(point, direction) = offset.
    void Slice(Vec3 direction, float offset);

    std::vector<Triangle> m_Triangles;
    float m_Crease = 0;  // degrees
    bool m_HasUvs = false;
    std::string m_Material;
    std::vector<std::string> m_Bones;  // a chain, along which the corners are blended
    float m_Blend = 0;                 // metres to each side of a joint
};

// The same for all points within a tenth of a millimetre's cell.
uint64_t PlaceKey(Vec3 position);

}  // namespace pack
