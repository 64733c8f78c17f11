#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <iterator>
#include <optional>

namespace engine {

namespace detail {

// The number that an odd one multiplies to 1, modulo 2^64.
constexpr uint64_t InverseOfOdd(uint64_t odd)
{
    uint64_t inverse = odd;  // right in its lowest 3 bits, and each round doubles them
    for (int round = 0; round < 5; ++round)
        inverse *= 2 - odd * inverse;
    return inverse;
}

}  // namespace detail

// A stream of random numbers. One seed gives one stream on every machine, and a copy goes on as the original would.
class RandomSource {
public:
    // Takes the host's next seed.
    RandomSource();
    explicit RandomSource(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed) { m_State = seed; }
    // Goes on as if `draws` values had been drawn.
    void Skip(uint64_t draws) { m_State += draws * kStep; }
    // How many values have been drawn since this stream was where `earlier` is.
    uint64_t DrawsSince(const RandomSource& earlier) const { return (m_State - earlier.m_State) * kInverseStep; }

    // From `min` up to but without `max`; `min` when they are equal. The bounds may come in either order.
    int Range(int min, int max);
    // From `min` to `max`, both included.
    float Range(float min, float max);
    // From 0 to 1, both included.
    float Value();

    // From 0 up to but without the largest int, `max`, or 1.
    int Next() { return Range(0, std::numeric_limits<int>::max()); }
    int Next(int max) { return Range(0, max); }
    double NextDouble();
    uint64_t NextBits();

    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

    // Every order is equally likely.
    template <class Items>
    void Shuffle(Items& items)
    {
        const auto first = std::begin(items);
        for (int last = static_cast<int>(std::size(items)) - 1; last > 0; --last)
            std::iter_swap(first + last, first + Range(0, last + 1));
    }

private:
    // Each value moves the state on by one step: odd, so that steps can be counted back.
    static constexpr uint64_t kStep = 0x9E3779B97F4A7C15;
    static constexpr uint64_t kInverseStep = detail::InverseOfOdd(kStep);
    static_assert(kStep * kInverseStep == 1);

    uint64_t m_State;
};

// The source that the whole game shares. It takes the host's next seed when it is first used in a world.
class Random {
public:
    // While one lives, what draws from the shared source draws from `standIn` in its place, and the shared stream
    // waits where it was: work put off can draw the values it would have drawn earlier.
    class StandIn {
    public:
        explicit StandIn(RandomSource& standIn);
        ~StandIn();
        StandIn(const StandIn&) = delete;
        StandIn& operator=(const StandIn&) = delete;

    private:
        RandomSource& m_StandIn;
        std::optional<RandomSource> m_Shared;
    };

    static RandomSource& Source();

    static void Seed(uint64_t seed);
    static int Range(int min, int max) { return Source().Range(min, max); }
    static float Range(float min, float max) { return Source().Range(min, max); }
    static float Value() { return Source().Value(); }
    static Vec2 InsideUnitCircle() { return Source().InsideUnitCircle(); }
    static Vec3 InsideUnitSphere() { return Source().InsideUnitSphere(); }
    static Vec3 OnUnitSphere() { return Source().OnUnitSphere(); }
    static Quat Rotation() { return Source().Rotation(); }
};

}  // namespace engine
