/*
 * Evaluates a curve segment as a cubic, and turns distances and nearby points into a tf along rows
 * of samples.
 */
#include "kits/splines/CatmullRom.h"

namespace kits {
namespace {

// The factors of f³, f² and f.
struct Cubic {
    glm::dvec3 a;
    glm::dvec3 b;
    glm::dvec3 c;
};

Cubic CubicOf(const CatmullRom& segment)
{
    const glm::dvec3 t0 = segment.before, p0 = segment.from, p1 = segment.to, t1 = segment.after;
    // The factors sum to `to` minus `from`, so f = 1 lands on `to`; the velocity at f = 0 is half
    // of `to` minus `before`.
    return {-0.5 * t0 + 1.5 * p0 - 1.5 * p1 + 0.5 * t1, t0 - 2.5 * p0 + 2.0 * p1 - 0.5 * t1, -0.5 * t0 + 0.5 * p1};
}

}  // namespace

Vec3 CatmullRom::PointAt(float localF) const
{
    const auto [a, b, c] = CubicOf(*this);
    const double f = localF;
    return ((a * f + b) * f + c) * f + glm::dvec3(from);
}

Vec3 CatmullRom::VelocityAt(float localF) const
{
    const auto [a, b, c] = CubicOf(*this);
    const double f = localF;
    return (3.0 * a * f + 2.0 * b) * f + c;
}

float DistanceToTF(std::span<const float> sampleDistances, float distance)
{
    // Written as a negation so that NaN also gives 0.
    if (!(distance > 0))
        return 0;
    if (distance >= sampleDistances.back())
        return 1;
    // The first sample strictly beyond the distance, so the division below is never by zero, even
    // where samples repeat. With distances 0, 2, 2, 6, a distance of 3 lies a quarter past index
    // 2: 2.25 / 3 = 0.75.
    const auto after = std::ranges::upper_bound(sampleDistances, distance);
    const auto before = after - 1;
    const float steps = static_cast<float>(sampleDistances.size() - 1);
    return (static_cast<float>(before - sampleDistances.begin()) + (distance - *before) / (*after - *before)) / steps;
}

void NearestOnChords::Consider(Vec3 from, Vec3 to, int chord)
{
    const Vec3 along = to - from;
    // Without length, the projection below would divide zero by zero.
    if (along == kZero)
        return;
    const float fraction = Clamp01(Dot(m_Target - from, along) / SqrMagnitude(along));
    const Vec3 point = from + along * fraction;
    if (const float sqrDistance = SqrMagnitude(point - m_Target); sqrDistance < m_SqrDistance) {
        m_SqrDistance = sqrDistance;
        m_Point = point;
        m_Place = {chord, fraction};
    }
}

float NearestOnChords::TF(int chordCount) const
{
    return chordCount > 0 ? (static_cast<float>(m_Place.index) + m_Place.fraction) / static_cast<float>(chordCount) : 0;
}

}  // namespace kits
