#pragma once

#include "Prelude.h"
#include "base/random/IQWRandom.h"
#include "engine/math/Random.h"

#include <iterator>

// Shuffles in place, from the back, over each kind of random source; and ranges on a generator.
namespace grumm {

namespace detail {

template <class Items, class NextValue>
void ShuffleByRemainder(Items& items, NextValue next)
{
    const auto first = std::begin(items);
    for (auto count = static_cast<unsigned>(std::size(items)); count > 1; --count)
        std::iter_swap(first + static_cast<unsigned>(next()) % count, first + (count - 1));
}

}  // namespace detail

namespace QWRandomUtils {

template <class Items>
void Shuffle(IQWRandom& random, Items& items)
{
    detail::ShuffleByRemainder(items, [&] { return random.NextInt(); });
}

}  // namespace QWRandomUtils

namespace Random_Shuffle {

// By the source that the whole game shares.
template <class Items>
void Shuffle(Items& items)
{
    Random::Source().Shuffle(items);
}

template <class Items>
void Shuffle(RandomSource& random, Items& items)
{
    detail::ShuffleByRemainder(items, [&] { return random.Next(); });
}

}  // namespace Random_Shuffle

// From `min` up to but without `max`; `min` when they are equal.
namespace Random_NextExt {

inline int NextInt(RandomSource& random, int min, int max)
{
    return min == max ? min : static_cast<int>(min + random.Next() % (std::int64_t{max} - min));
}

inline float NextFloat(RandomSource& random, float min, float max)
{
    return (max - min) * static_cast<float>(random.NextDouble()) + min;
}

inline double NextDouble(RandomSource& random, double min, double max)
{
    return (max - min) * random.NextDouble() + min;
}

}  // namespace Random_NextExt

}  // namespace grumm
