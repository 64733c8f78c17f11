#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Numbers and vectors. Space is left-handed: +X right, +Y up, +Z forward. Angles are in degrees.
namespace engine {

// None of these initialises itself: write `Vec3 m_Offset{0};` and `Quat m_Turn = kNoRotation;`.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // its constructor takes w first
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kMaxFloat = std::numeric_limits<float>::max();
// A vector no longer than this has no direction.
inline constexpr float kTinyLength = 1e-5f;

inline constexpr Vec3 kZero{0, 0, 0};
inline constexpr Vec3 kOne{1, 1, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kLeft{-1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kDown{0, -1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kBack{0, 0, -1};
inline constexpr Quat kNoRotation{1, 0, 0, 0};

// Unlike std::clamp, these allow `min` above `max`: the lower bound is tested first.
constexpr float Clamp(float value, float min, float max)
{
    return value < min ? min : (value > max ? max : value);
}
constexpr int Clamp(int value, int min, int max)
{
    return value < min ? min : (value > max ? max : value);
}
// A float may have whole bounds: Clamp(speed, 0, 10).
template <std::floating_point T, class Min, class Max>
constexpr T Clamp(T value, Min min, Max max)
{
    return value < static_cast<T>(min) ? static_cast<T>(min) : std::min(value, static_cast<T>(max));
}
constexpr float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

// 1 for zero too.
constexpr float Sign(float value)
{
    return value >= 0 ? 1.0f : -1.0f;
}

// Equal to within a millionth of the larger. Only the very smallest numbers are approximately 0.
bool Approximately(float a, float b);

// Cuts towards zero. Where a cast would be undefined it gives the nearest integer there is, and 0 for NaN.
int TruncateToInt(double value);
int64_t TruncateToLong(double value);
inline int FloorToInt(double value)
{
    return TruncateToInt(std::floor(value));
}
inline int CeilToInt(double value)
{
    return TruncateToInt(std::ceil(value));
}
// Halves round to even.
inline int RoundToInt(double value)
{
    return TruncateToInt(std::nearbyint(value));
}
inline float Round(float value)
{
    return std::nearbyint(value);
}

// Every Lerp clamps `t` to 0..1.
constexpr float LerpUnclamped(float from, float to, float t)
{
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}
// Where the value lies between the two, in 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value)
{
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}
// A Lerp that eases in and out.
float SmoothStep(float from, float to, float t);
// Steps by at most `maxStep`, and never past the target.
float MoveTowards(float current, float target, float maxStep);
// Follows the target like a damped spring, arriving in about `smoothTime`. The caller keeps `velocity` between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

// Wraps into 0..length, also from below.
float Repeat(float value, float length);
// Runs from 0 to `length` and back, over and over.
float PingPong(float value, float length);
// The shorter turn from one angle to the other, in -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);

inline float Dot(Vec2 a, Vec2 b)
{
    return glm::dot(a, b);
}
inline float Dot(Vec3 a, Vec3 b)
{
    return glm::dot(a, b);
}
inline Vec3 Cross(Vec3 a, Vec3 b)
{
    return glm::cross(a, b);
}
inline float SqrMagnitude(Vec2 v)
{
    return Dot(v, v);
}
inline float SqrMagnitude(Vec3 v)
{
    return Dot(v, v);
}
inline float Magnitude(Vec2 v)
{
    return std::sqrt(SqrMagnitude(v));
}
inline float Magnitude(Vec3 v)
{
    return std::sqrt(SqrMagnitude(v));
}
inline float Distance(Vec2 a, Vec2 b)
{
    return Magnitude(a - b);
}
inline float Distance(Vec3 a, Vec3 b)
{
    return Magnitude(a - b);
}
// Less than kTinyLength apart. The operator == is exact.
inline bool Approximately(Vec2 a, Vec2 b)
{
    return SqrMagnitude(a - b) < kTinyLength * kTinyLength;
}
inline bool Approximately(Vec3 a, Vec3 b)
{
    return SqrMagnitude(a - b) < kTinyLength * kTinyLength;
}

// Zero for a vector that has no direction.
Vec2 Normalized(Vec2 v);
Vec3 Normalized(Vec3 v);
Vec3 ClampMagnitude(Vec3 v, float maxLength);
// The part of `v` along a direction, and the part across it.
Vec3 Project(Vec3 v, Vec3 direction);
inline Vec3 ProjectOnPlane(Vec3 v, Vec3 normal)
{
    return v - Project(v, normal);
}
// Some unit vector at a right angle to `v`.
Vec3 Perpendicular(Vec3 v);

// In 0..180; 0 when either has no direction.
float Angle(Vec3 from, Vec3 to);
inline float Angle(Vec2 from, Vec2 to)
{
    return Angle(Vec3(from, 0), Vec3(to, 0));
}
// Negative when the turn about `axis` goes the other way than AngleAxis does.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);

inline Vec2 LerpUnclamped(Vec2 from, Vec2 to, float t)
{
    return from + (to - from) * t;
}
inline Vec3 LerpUnclamped(Vec3 from, Vec3 to, float t)
{
    return from + (to - from) * t;
}
inline Vec4 LerpUnclamped(Vec4 from, Vec4 to, float t)
{
    return from + (to - from) * t;
}
inline Vec2 Lerp(Vec2 from, Vec2 to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}
inline Vec3 Lerp(Vec3 from, Vec3 to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}
inline Vec4 Lerp(Vec4 from, Vec4 to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}
// Turns the direction and blends the length, with `t` clamped.
Vec3 Slerp(Vec3 from, Vec3 to, float t);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);

// The matrix that scales, then rotates, then moves.
Mat4 ComposeMatrix(Vec3 position, Quat rotation, Vec3 scale);
// For matrices without perspective. A vector is not moved.
inline Vec3 MultiplyPoint(const Mat4& matrix, Vec3 point)
{
    return Vec3(matrix * Vec4(point, 1));
}
inline Vec3 MultiplyVector(const Mat4& matrix, Vec3 vector)
{
    return Vec3(matrix * Vec4(vector, 0));
}

}  // namespace engine
