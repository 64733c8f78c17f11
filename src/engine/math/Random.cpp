/*
 * Turns a 64-bit counter into numbers, directions and rotations, and holds the source behind
 * Random's static calls. All draws end in NextBits, which moves the state one step, so Skip and
 * DrawsSince can count them. The shared source is filled by Source on first use, by Seed, or by a
 * StandIn for as long as that lives.
 */
#include "engine/math/Random.h"

#include "engine/core/Clock.h"
#include "engine/core/Host.h"
#include "engine/core/Static.h"
#include "engine/math/Rotation.h"

namespace engine {

namespace {

Static<std::optional<RandomSource>> s_SharedSource;

// Draws from the cube around the unit ball until a point lies inside the ball.
template <class Vector>
Vector InsideUnitBall(RandomSource& source)
{
    // Rejection keeps the points even over the ball, but the number of draws varies from call to
    // call.
    Vector point(0);
    do {
        for (int axis = 0; axis < Vector::length(); ++axis)
            point[axis] = source.Range(-1.0f, 1.0f);
    } while (glm::dot(point, point) > 1);
    return point;
}

}  // namespace

RandomSource::RandomSource() : RandomSource(Host::Get<Clock>().NextSeed()) {}

// SplitMix64: any state is a good one, and neighbouring seeds give unrelated streams.
uint64_t RandomSource::NextBits()
{
    // Only the copy is mixed. The state itself stays a plain counter, which Skip and DrawsSince
    // rely on.
    uint64_t bits = m_State += kStep;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int RandomSource::Range(int min, int max)
{
    // Equal bounds would divide by zero below. This way out draws nothing.
    if (min == max)
        return min;
    // 64 bits, because the distance between two ints can overflow an int. Range(5, 2) has span -3
    // and gives 5, 4 or 3.
    const int64_t span = int64_t{max} - min;
    const auto step = static_cast<int64_t>(NextBits() % static_cast<uint64_t>(std::abs(span)));
    return static_cast<int>(span > 0 ? min + step : min - step);
}

float RandomSource::Range(float min, float max)
{
    return std::lerp(min, max, Value());
}

float RandomSource::Value()
{
    // The top 24 bits over 2^24 - 1, so that both 0 and 1 can come up.
    constexpr int kBits = std::numeric_limits<float>::digits;
    return static_cast<float>(NextBits() >> (64 - kBits)) / ((1 << kBits) - 1);
}

double RandomSource::NextDouble()
{
    // Divides by 2^53 and not by one less, so 1 is never reached.
    constexpr int kBits = std::numeric_limits<double>::digits;
    return static_cast<double>(NextBits() >> (64 - kBits)) / (uint64_t{1} << kBits);
}

Vec2 RandomSource::InsideUnitCircle()
{
    return InsideUnitBall<Vec2>(*this);
}

Vec3 RandomSource::InsideUnitSphere()
{
    return InsideUnitBall<Vec3>(*this);
}

Vec3 RandomSource::OnUnitSphere()
{
    const Vec3 direction = Normalized(InsideUnitSphere());
    return direction == kZero ? kUp : direction;
}

Quat RandomSource::Rotation()
{
    const Vec4 point = InsideUnitBall<Vec4>(*this);
    return Normalized(QuatFromXyzw(point.x, point.y, point.z, point.w));
}

RandomSource& Random::Source()
{
    std::optional<RandomSource>& source = *s_SharedSource;
    return source ? *source : source.emplace();
}

Random::StandIn::StandIn(RandomSource& standIn) : m_StandIn(standIn), m_Shared(*s_SharedSource)
{
    // Draws advance this copy. The caller's source catches up only in the destructor, so it must
    // outlive this object.
    s_SharedSource->emplace(standIn);
}

Random::StandIn::~StandIn()
{
    // The advanced stream goes back before the shared one overwrites it. A shared source that was
    // empty becomes empty again and still takes its seed on first use.
    m_StandIn = **s_SharedSource;
    *s_SharedSource = m_Shared;
}

void Random::Seed(uint64_t seed)
{
    s_SharedSource->emplace(seed);
}

}  // namespace engine
