/*
 * Builds, reads and blends rotations held as unit quaternions. The builders end in TurnAbout,
 * which needs a unit axis, or in a matrix of three perpendicular unit axes. Degenerate input, such
 * as a zero axis or direction, gives no rotation instead of a division by zero. A quaternion and
 * its negative are the same turn, so the comparisons ignore the sign and the blends pick the
 * nearer of the two.
 */
#include "engine/math/Rotation.h"

#include <numbers>

namespace engine {

namespace {

Quat TurnAbout(Vec3 unitAxis, float degrees)
{
    return glm::angleAxis(degrees * kDegToRad, unitAxis);
}

Vec3 VectorPart(Quat rotation)
{
    return {rotation.x, rotation.y, rotation.z};
}

// Rounding noise around no turn reads as 0, and not as 359.99997.
float ToPositiveDegrees(double radians)
{
    // Also wider than the gap between floats just below 360, so a small negative angle cannot
    // round up to 360 itself.
    constexpr double kNoise = 1e-4;
    const double degrees = radians * 180 / std::numbers::pi;
    if (std::abs(degrees) < kNoise)
        return 0;
    // atan2 gives -180 to 180, so one added turn is enough: -90 becomes 270.
    return static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
}

}  // namespace

Quat FromEuler(Vec3 degrees)
{
    return TurnAbout(kUp, degrees.y) * TurnAbout(kRight, degrees.x) * TurnAbout(kForward, degrees.z);
}

Vec3 ToEuler(Quat rotation)
{
    // Nearer to the poles than this, a float rotation no longer tells yaw from roll.
    constexpr double kPoleCosine = 1e-5;
    // The columns are where right, up and forward end up. Doubles keep the small components near
    // the poles usable.
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 right = axes[0], up = axes[1], forward = axes[2];
    // The cosine of the pitch, never negative, so the pitch stays within 90 degrees of level.
    // FromEuler(100, 0, 0) reads back as 80, 180, 180.
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = ToPositiveDegrees(std::atan2(-forward.y, level));
    // Forward has no heading here, so the yaw is read from the right axis and takes in the whole
    // turn.
    if (level < kPoleCosine)
        return {pitch, ToPositiveDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, ToPositiveDegrees(std::atan2(forward.x, forward.z)), ToPositiveDegrees(std::atan2(right.y, up.y))};
}

Quat AngleAxis(float degrees, Vec3 axis)
{
    axis = Normalized(axis);
    return axis == kZero ? kNoRotation : TurnAbout(axis, degrees);
}

void ToAngleAxis(Quat rotation, float& degrees, Vec3& axis)
{
    const float sine = Magnitude(VectorPart(rotation));
    // The quaternion holds the sine and cosine of half the angle. A negative w means more than 180
    // degrees: w = -0.5 gives 240.
    degrees = 2 * std::atan2(sine, rotation.w) * kRadToDeg;
    axis = sine > 0 ? VectorPart(rotation) / sine : kRight;
}

Quat LookRotation(Vec3 forward, Vec3 up)
{
    forward = Normalized(forward);
    if (forward == kZero)
        return kNoRotation;
    // Zero when `up` is zero or runs along `forward`. Any roll will do then, so the shortest turn
    // is taken.
    const Vec3 right = Normalized(Cross(Normalized(up), forward));
    if (right == kZero)
        return FromToRotation(kForward, forward);
    return Normalized(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quat FromToRotation(Vec3 from, Vec3 to)
{
    const Vec3 axis = Cross(Normalized(from), Normalized(to));
    const float angle = Angle(from, to);
    const float sine = Magnitude(axis);
    // Opposite directions have no cross product to turn about, so any perpendicular axis serves
    // for the half turn.
    if (angle > 90 && sine < kTinyLength)
        return TurnAbout(Perpendicular(from), 180);
    return sine > 0 ? TurnAbout(axis / sine, angle) : kNoRotation;
}

Quat Normalized(Quat rotation)
{
    const float length = glm::length(rotation);
    return length > kTinyLength ? rotation / length : kNoRotation;
}

float Angle(Quat a, Quat b)
{
    const Quat between = Inverse(a) * b;
    // The absolute value takes the shorter of the two ways round, which keeps the result at 180 or
    // less.
    return 2 * std::atan2(Magnitude(VectorPart(between)), std::abs(between.w)) * kRadToDeg;
}

bool Approximately(Quat a, Quat b)
{
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

Quat Slerp(Quat from, Quat to, float t)
{
    return SlerpUnclamped(from, to, Clamp01(t));
}

Quat SlerpUnclamped(Quat from, Quat to, float t)
{
    return Normalized(glm::slerp(from, to, t));
}

Quat Lerp(Quat from, Quat to, float t)
{
    t = Clamp01(t);
    // Flips `to` when it lies in the opposite half, or the blend would go the long way round.
    return Normalized(from * (1 - t) + to * (t * Sign(glm::dot(from, to))));
}

Quat RotateTowards(Quat current, Quat target, float maxDegrees)
{
    const float angle = Angle(current, target);
    // With 90 degrees to go and 30 allowed, t is 1/3. The test for 0 keeps a negative maxDegrees
    // from dividing by zero.
    return angle <= maxDegrees || angle == 0 ? target : SlerpUnclamped(current, target, maxDegrees / angle);
}

}  // namespace engine
