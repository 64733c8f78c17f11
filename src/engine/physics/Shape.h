#pragma once

#include "engine/math/Geometry.h"

namespace engine {

// A turned box. Shrunk to a point or a line and grown by a radius, it is a sphere or a capsule.
struct Shape {
    Vec3 center = kZero;
    Quat rotation = kNoRotation;
    Vec3 extents = kZero;  // half the box's size
    float radius = 0;

    static Shape Sphere(Vec3 center, float radius) { return {center, kNoRotation, kZero, radius}; }
    // The ends are the centres of its two caps.
    static Shape Capsule(Vec3 end, Vec3 otherEnd, float radius);

    // Half the size of the box along the axes that holds it.
    Vec3 Reach() const;
};

// Where a moving shape first meets another. The point is on the other's surface, and the normal points out of that.
struct Impact {
    float distance = 0;
    Vec3 point = kZero;
    Vec3 normal = kZero;
    bool startedInside = false;  // then the point is where the mover began, and the normal is against its motion
};

// Both are as exact as their numbers are small: move the shapes near the origin first.
bool Overlap(const Shape& a, const Shape& b);
// The mover is a point, a sphere or a capsule, and `direction` a unit vector.
std::optional<Impact> Sweep(const Shape& mover, Vec3 direction, float maxDistance, const Shape& target);

}  // namespace engine
