#pragma once

#include "engine/math/Math.h"

// Rotations. `q * v` turns a vector, and `a * b` turns by b first. A positive angle is clockwise seen from the tip of
// its axis: 90 degrees about +Y takes forward to right.
namespace engine {

constexpr Quat QuatFromXyzw(float x, float y, float z, float w)
{
    return Quat(w, x, y, z);
}

// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
inline Quat FromEuler(float x, float y, float z)
{
    return FromEuler(Vec3(x, y, z));
}
// Each angle is at least 0 and below 360. Looking straight up or down, z is 0.
Vec3 ToEuler(Quat rotation);

// No rotation when the axis is zero.
Quat AngleAxis(float degrees, Vec3 axis);
// The angle is in 0..360.
void ToAngleAxis(Quat rotation, float& degrees, Vec3& axis);
// Points +Z along `forward`, with +Y as near to `up` as it can be. No rotation when `forward` is zero.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// The shortest turn from one direction to another.
Quat FromToRotation(Vec3 from, Vec3 to);

inline Quat Inverse(Quat rotation)
{
    return glm::conjugate(rotation);
}
// No rotation for a zero quaternion.
Quat Normalized(Quat rotation);
// In 0..180.
float Angle(Quat a, Quat b);
// The same turn, to about a sixth of a degree.
bool Approximately(Quat a, Quat b);

// These go the shorter way round; Slerp at an even speed, Lerp more cheaply. Both clamp `t`.
Quat Slerp(Quat from, Quat to, float t);
Quat SlerpUnclamped(Quat from, Quat to, float t);
Quat Lerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat current, Quat target, float maxDegrees);

}  // namespace engine
