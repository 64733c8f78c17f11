/*
 * Implements the scalar and vector helpers whose results need care at the edges: zero lengths,
 * NaN, wrapping and overshoot. Many build on each other: PingPong and DeltaAngle on Repeat, the
 * directional ones on Normalized, which gives zero for a vector too short to have a direction, so
 * callers test for kZero.
 */
#include "engine/math/Math.h"

#include "engine/math/Rotation.h"

namespace engine {

namespace {

template <class Integer>
Integer Truncate(double value)
{
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value))
        return 0;
    // The greatest int64_t rounds up to 2^63 as a double, which no longer fits, so equality must
    // be caught before the cast.
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

template <class Vector>
Vector NormalizedOrZero(Vector v)
{
    const float length = Magnitude(v);
    return length > kTinyLength ? v / length : Vector(0);
}

}  // namespace

bool Approximately(float a, float b)
{
    constexpr float kRelativeTolerance = 1e-6f;
    // Without this floor the tolerance for two zeros would be 0, and the strict comparison would
    // call them different.
    constexpr float kLeastTolerance = 8 * std::numeric_limits<float>::denorm_min();
    return std::abs(a - b) < std::max(kRelativeTolerance * std::max(std::abs(a), std::abs(b)), kLeastTolerance);
}

int TruncateToInt(double value)
{
    return Truncate<int>(value);
}

int64_t TruncateToLong(double value)
{
    return Truncate<int64_t>(value);
}

float SmoothStep(float from, float to, float t)
{
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

float MoveTowards(float current, float target, float maxStep)
{
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed)
{
    // Runs the vector form along X, so both share one formula.
    Vec3 motion = kRight * velocity;
    const Vec3 next = SmoothDamp(kRight * current, kRight * target, motion, smoothTime, deltaTime, maxSpeed);
    velocity = motion.x;
    return next.x;
}

float Repeat(float value, float length)
{
    // Floor also wraps from below: -1 in a length of 5 gives 4. The clamp catches rounding that
    // lands just outside.
    return length > 0 ? Clamp(value - std::floor(value / length) * length, 0.0f, length) : 0;
}

float PingPong(float value, float length)
{
    // For a length of 5, a value of 7 is 2 past the turn and gives 3.
    return length > 0 ? length - std::abs(Repeat(value, 2 * length) - length) : 0;
}

float DeltaAngle(float from, float to)
{
    const float turn = Repeat(to - from, 360);
    // From 350 to 10 this is 20; from 10 to 350 it is 340, which becomes -20. A half turn stays
    // 180.
    return turn > 180 ? turn - 360 : turn;
}

float LerpAngle(float from, float to, float t)
{
    return from + DeltaAngle(from, to) * Clamp01(t);
}

Vec2 Normalized(Vec2 v)
{
    return NormalizedOrZero(v);
}

Vec3 Normalized(Vec3 v)
{
    return NormalizedOrZero(v);
}

Vec3 ClampMagnitude(Vec3 v, float maxLength)
{
    const float length = Magnitude(v);
    // An infinite limit never passes this test, so SmoothDamp can hand one over without
    // multiplying by infinity.
    return length > maxLength ? Normalized(v) * maxLength : v;
}

Vec3 Project(Vec3 v, Vec3 direction)
{
    const Vec3 unit = Normalized(direction);
    return unit * Dot(v, unit);
}

Vec3 Perpendicular(Vec3 v)
{
    const Vec3 unit = Normalized(v);
    if (unit == kZero)
        return kRight;
    // Near the up axis its projection would almost vanish, so the right axis stands in.
    return Normalized(std::abs(unit.y) < 0.9f ? ProjectOnPlane(kUp, unit) : ProjectOnPlane(kRight, unit));
}

float Angle(Vec3 from, Vec3 to)
{
    from = Normalized(from);
    to = Normalized(to);
    if (from == kZero || to == kZero)
        return 0;
    // An arc cosine would lose small angles.
    return std::atan2(Magnitude(Cross(from, to)), Dot(from, to)) * kRadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis)
{
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Vec3 Slerp(Vec3 from, Vec3 to, float t)
{
    const Vec3 direction = Normalized(from);
    if (direction == kZero || Normalized(to) == kZero)
        return Lerp(from, to, t);
    const Quat turn = Slerp(kNoRotation, FromToRotation(from, to), t);
    return turn * direction * Lerp(Magnitude(from), Magnitude(to), t);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep)
{
    const float distance = Distance(current, target);
    // The test for 0 matters with a negative step, which would otherwise divide by zero.
    return distance <= maxStep || distance == 0 ? target : current + (target - current) / distance * maxStep;
}

// The exact motion of a critically damped spring.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed)
{
    constexpr float kShortestTime = 1e-4f;
    if (deltaTime <= 0)
        return current;
    smoothTime = std::max(smoothTime, kShortestTime);
    const float frequency = 2 / smoothTime;
    const float decay = std::exp(-frequency * deltaTime);
    // Limiting the offset limits the speed: a target too far off is treated as if it lay nearer,
    // on the same line.
    const Vec3 offset = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vec3 drift = (velocity + frequency * offset) * deltaTime;
    const Vec3 next = current - offset + (offset + drift) * decay;
    // True once the step reaches or passes the target as seen from the start; it then stops there
    // instead of swinging past. When already at the target the product is 0, so that case is left
    // out to keep the velocity.
    const bool arrived = current != target && Dot(target - current, next - target) >= 0;
    velocity = arrived ? kZero : (velocity - frequency * drift) * decay;
    return arrived ? target : next;
}

Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale)
{
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Scaling the rotated axes, one per column, applies the scale before the rotation.
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace engine
