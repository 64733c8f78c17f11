/*
 * Does fixed-point arithmetic on plain ints, in which One stands for 1 and the lowest SHIFT bits
 * are the fraction. Mul and Div compute in 64 bits and cut the result back with Wrap. Cosine and
 * tangent are derived from Sin, which reads a table of whole degrees, and both arc tangents lead
 * to Asin, which needs Sqrt.
 */
#include "base/math/FxMath.h"

#include "Prelude.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace grumm::FxMath {

namespace {

using Wide = std::int64_t;

// The sine of each whole degree. These exact values are the contract; not all are the truncated sine.
constexpr std::array<int, 91> SIN_TABLE{
    0,    71,   142,  214,  285,  357,  428,  499,  570,  641,  711,  781,  851,  921,  990,  1060, 1128, 1197, 1265,
    1333, 1400, 1468, 1534, 1600, 1665, 1730, 1795, 1859, 1922, 1985, 2048, 2109, 2170, 2230, 2290, 2349, 2407, 2464,
    2521, 2577, 2632, 2686, 2740, 2793, 2845, 2896, 2946, 2995, 3043, 3091, 3137, 3183, 3227, 3271, 3313, 3355, 3395,
    3434, 3473, 3510, 3547, 3582, 3616, 3649, 3681, 3712, 3741, 3770, 3797, 3823, 3849, 3872, 3895, 3917, 3937, 3956,
    3974, 3991, 4006, 4020, 4033, 4045, 4056, 4065, 4073, 4080, 4086, 4090, 4093, 4095, 4096};

int Wrap(Wide value)
{
    // Keeps the low bits, so an overflow wraps round instead of stopping at the limit: 2147483648
    // becomes -2147483648.
    return static_cast<int>(value);
}

int Abs(int value)
{
    // Widened because the lowest int has no positive counterpart; that one value wraps back and
    // stays negative.
    return Wrap(std::abs(Wide{value}));
}

// Into 0 to PI_2, both included.
int ReduceAngle(int angle)
{
    if (angle < 0)
        return (angle % PI_2 + PI_2) % PI_2;
    return angle > PI_2 ? angle % PI_2 : angle;
}

// The angle cut to whole steps of a radian, in units of ten degrees divided by `stepsPerRadian`.
int CoarseDegrees(int angle, int stepsPerRadian)
{
    return ToInt(ToInt(angle * stepsPerRadian) * (RadToDeg / 10));
}

int LookUpSine(int degrees, int tenths)
{
    // The entry for 90 degrees is the last, so there is no next one to rise towards.
    if (degrees > 89 || tenths < 1 || tenths > 9)
        return SIN_TABLE[degrees];
    // Scaling by One keeps the fraction of a tenth. From 0 to 71 the rise per tenth is 29081, and
    // five tenths give 145405, which ToInt cuts to 35.
    const int risePerTenth = (SIN_TABLE[degrees + 1] - SIN_TABLE[degrees]) * One / 10;
    return SIN_TABLE[degrees] + ToInt(risePerTenth * tenths);
}

}  // namespace

float ToFloat(int fx)
{
    return static_cast<float>(fx) / One;
}

int ToInt(int fx)
{
    // The shift rounds down, not towards zero: -1 gives -1.
    return fx >> SHIFT;
}

int ToFixed(float value)
{
    using Limits = std::numeric_limits<int>;
    if (std::isnan(value))
        return Zero;
    // The clamp is done in double, which holds both int limits exactly, so infinities and huge
    // values end at a limit. NaN would pass through it, and has no defined int.
    return static_cast<int>(std::clamp<double>(std::nearbyint(double{value} * One), Limits::min(), Limits::max()));
}

int FromParts(int whole, int thousandths)
{
    // Each part carries its own sign: 1 and 500 give one and a half, but minus one and a half
    // takes -1 and -500.
    return Wrap(Wide{ToFixed(static_cast<float>(whole))} + ToFixed(static_cast<float>(thousandths)) / 1000);
}

int Mul(int a, int b)
{
    return Wrap((Wide{a} * b) >> SHIFT);
}

int Div(int a, int divisor)
{
    return divisor == 0 ? Zero : Wrap((Wide{a} << SHIFT) / divisor);
}

int DegToRadians(int degrees)
{
    return Div(degrees, RadToDeg);
}

int RadToDegrees(int radians)
{
    return Mul(radians, RadToDeg);
}

int Sqrt(int a)
{
    if (a <= 100 * One)
        return Sqrt(a, 8);
    return Sqrt(a, a <= 1000 * One ? 12 : 16);
}

int Sqrt(int a, int numberOfIterations)
{
    if (a < 0)
        throw std::domain_error("Input Error - less than zero");
    // Without this, eight rounds would merely halve the first guess of 2048 down to 8.
    if (a == 0)
        return Zero;
    Wide root = (Wide{a} + One) >> 1;
    // Newton's method: for 4 the guess starts at 2.5, then becomes about 2.05, and closes in on 2.
    for (int i = 0; i < numberOfIterations; ++i)
        root = (root + (Wide{a} << SHIFT) / root) >> 1;
    return Wrap(root);
}

int Sin(int angle)
{
    angle = ReduceAngle(angle);
    const int degrees = CoarseDegrees(angle, 10);
    const int tenths = angle % PI_Half == 0 ? 0 : CoarseDegrees(angle, 100);
    // The table covers a quarter turn, and the rest is mirrored or negated: 200 degrees gives
    // minus the entry for 20, -1400.
    if (degrees <= 90)
        return LookUpSine(degrees, tenths);
    if (degrees <= 180)
        return LookUpSine(180 - degrees, tenths);
    if (degrees <= 270)
        return -LookUpSine(degrees - 180, tenths);
    return -LookUpSine(360 - degrees, tenths);
}

int Cos(int angle)
{
    return Sin(Wrap(Wide{angle} + PI_Half));
}

int Tan(int angle)
{
    const int cosine = Cos(angle);
    return cosine == 0 ? MinValueFx : Div(Sin(angle), cosine);
}

// asin x = pi/2 - sqrt(1 - x) * p(x), with p of degree four.
int Asin(int sine)
{
    if (sine > One || sine < -One)
        throw std::domain_error(Format("Bad Asin Input:{0}", std::abs(ToFloat(sine))));
    const int x = Abs(sine);
    int polynomial = 35;
    // Horner's scheme, highest power first. A product of two fixed-point numbers has twice the
    // fraction bits, so the coefficients are scaled likewise, and ToInt removes the surplus after
    // each sum.
    for (const int coefficient : {-599880, 1420468, -3592413, 26353447})
        polynomial = ToInt(polynomial * x + coefficient);
    const int angle = PI_Half - Mul(Sqrt(One - x), polynomial);
    return sine < 0 ? -angle : angle;
}

int Atan(int tangent)
{
    return Asin(Div(tangent, Sqrt(Wrap(Wide{Mul(tangent, tangent)} + One))));
}

int Atan2(int y, int x)
{
    if (x > 0)
        return Atan(Div(y, x));
    if (x == 0 && y == 0)
        return Zero;
    // Left of the y axis the angle is measured back from a half turn: y 1 and x -1 give 135
    // degrees, and y -1 gives -135.
    const int fromXAxis = x == 0 ? PI_Half : PI - Atan(Abs(Div(y, x)));
    return y < 0 ? -fromXAxis : fromXAxis;
}

}  // namespace grumm::FxMath
