#pragma once

// Fixed-point numbers: 32-bit integers with 12 fraction bits, which give the same results on every device. Results
// that do not fit wrap. Angles are radians. Everything is fixed point unless its comment says otherwise.
namespace grumm::FxMath {

inline constexpr int SHIFT = 12;
inline constexpr int One = 1 << SHIFT;
inline constexpr int Two = One * 2;
inline constexpr int Half = One / 2;
inline constexpr int Quarter = One / 4;
inline constexpr int Eighth = One / 8;
inline constexpr int Zero = 0;

inline constexpr int MaxValueFx = 2147479551;
inline constexpr int MinValueFx = -2147479552;
inline constexpr float MaxValueFloat = 524287;
inline constexpr float MinValueFloat = -524287;

inline constexpr int RadToDeg = 234683;
inline constexpr int PI = 12868;
inline constexpr int PI_Half = PI / 2;
inline constexpr int PI_2 = PI * 2;

float ToFloat(int fx);
// The plain integer, rounded towards minus infinity.
int ToInt(int fx);
// Halves round to even. A value beyond the format gives its nearest limit, and one that is not a number zero.
int ToFixed(float value);
// From two plain integers. The thousandths are added, whatever the sign of the whole part.
int FromParts(int whole, int thousandths);

int Mul(int a, int b);
// Zero for a divisor of zero.
int Div(int a, int divisor);
int DegToRadians(int degrees);
int RadToDegrees(int radians);

// These throw std::domain_error for a negative value.
int Sqrt(int a);
int Sqrt(int a, int numberOfIterations);

// Coarse: the angle is taken in tenths of a radian.
int Sin(int angle);
int Cos(int angle);
// MinValueFx where the cosine is zero.
int Tan(int angle);

// Throws std::domain_error outside -1 to 1.
int Asin(int sine);
int Atan(int tangent);
int Atan2(int y, int x);

}  // namespace grumm::FxMath
