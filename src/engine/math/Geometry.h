#pragma once

#include "engine/math/Math.h"

#include <array>
#include <optional>

namespace engine {

// A half-line. The constructor normalises the direction.
struct Ray {
    Vec3 origin = kZero;
    Vec3 direction = kForward;

    Ray() = default;
    Ray(Vec3 from, Vec3 along) : origin(from), direction(Normalized(along)) {}

    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

// The points p where Dot(normal, p) + distance is 0. The constructors normalise the normal.
struct Plane {
    Vec3 normal = kUp;
    float distance = 0;

    Plane() = default;
    Plane(Vec3 facing, float offset) : normal(Normalized(facing)), distance(offset) {}
    Plane(Vec3 facing, Vec3 point) : normal(Normalized(facing)), distance(-Dot(normal, point)) {}
    // Faces the side from which the three points run clockwise.
    Plane(Vec3 a, Vec3 b, Vec3 c) : Plane(Cross(b - a, c - a), a) {}

    // Positive on the side that the normal points to.
    float SignedDistance(Vec3 point) const { return Dot(normal, point) + distance; }
    bool IsInFront(Vec3 point) const { return SignedDistance(point) > 0; }
    Vec3 ClosestPoint(Vec3 point) const { return point - normal * SignedDistance(point); }
    // How far along the ray it meets the plane; nothing when it runs parallel or away.
    std::optional<float> Raycast(const Ray& ray) const;
};

// A box along the axes. Its faces count as inside.
struct Bounds {
    Vec3 center = kZero;
    Vec3 extents = kZero;  // half the size

    Bounds() = default;
    Bounds(Vec3 middle, Vec3 size) : center(middle), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, max - min}; }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    std::array<Vec3, 8> Corners() const;

    // Grows just enough to hold the point or the box.
    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    // Adds to the size, half on each side.
    void Expand(float amount) { extents += amount * 0.5f; }
    // The box around this one once it is transformed.
    Bounds Transformed(const Mat4& matrix) const;

    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    Vec3 ClosestPoint(Vec3 point) const { return glm::clamp(point, Min(), Max()); }
    float SqrDistance(Vec3 point) const { return SqrMagnitude(point - ClosestPoint(point)); }
    // How far along the ray it enters the box: 0 from inside, nothing when it misses.
    std::optional<float> Raycast(const Ray& ray) const;

    bool operator==(const Bounds&) const = default;
};

// A rectangle, from its corner of least x and y. Its lower edges count as inside and its upper edges don't.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float xMin, float yMin, float sizeX, float sizeY) : x(xMin), y(yMin), width(sizeX), height(sizeY) {}
    constexpr Rect(Vec2 min, Vec2 size) : Rect(min.x, min.y, size.x, size.y) {}
    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min, max - min}; }

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {XMax(), YMax()}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return Min() + Size() * 0.5f; }

    bool Contains(Vec2 point) const { return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax(); }
    bool Overlaps(const Rect& other) const
    {
        return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
