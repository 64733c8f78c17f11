#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <iterator>

namespace engine {

// A stream of random numbers. One seed gives one stream on every machine, and a copy goes on as the original would.
class RandomSource {
public:
    // Takes the host's next seed.
    RandomSource();
    explicit RandomSource(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t seed) { m_State = seed; }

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
    uint64_t m_State;
};

// The source that the whole game shares. It takes the host's next seed when it is first used in a world.
class Random {
public:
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
