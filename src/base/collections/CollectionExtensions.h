#pragma once

#include "Prelude.h"
#include "engine/math/Random.h"

#include <optional>
#include <ranges>
#include <span>

namespace grumm {

namespace IListExtensions {

template <class List>
void Swap(List& list, int first, int second)
{
    if (first != second)
        std::swap(list.at(first), list.at(second));
}

// A lazy range of spans of `chunkSize` elements, which must be above zero. The last may be shorter.
template <std::ranges::contiguous_range List>
auto Chunk(List& list, std::size_t chunkSize)
{
    const std::span all(list);
    const auto chunkAt = [=](std::size_t index) {
        const auto rest = all.subspan(index * chunkSize);
        return rest.first(std::min(chunkSize, rest.size()));
    };
    return std::views::iota(std::size_t{0}, (all.size() + chunkSize - 1) / chunkSize) | std::views::transform(chunkAt);
}

}  // namespace IListExtensions

namespace ICollectionExtensions {

// The index on which `rand01` falls when each has a share by its weight; -1 when it falls on none.
template <class WeightOfIndex>
int RandomWeightedSelect(int count, float rand01, WeightOfIndex weightOf)
{
    float sum = 0;
    for (int i = 0; i < count; ++i)
        sum += weightOf(i);
    float total = 0;
    for (int i = 0; i < count; ++i) {
        const float weight = weightOf(i);
        total += weight;
        if (weight > 0 && sum * rand01 < total)
            return i;
    }
    return -1;
}

template <std::ranges::random_access_range List, class WeightOfElement>
int RandomWeightedSelect(const List& list, float rand01, WeightOfElement weightOf)
{
    return RandomWeightedSelect(static_cast<int>(std::size(list)), rand01, [&](int i) { return weightOf(list[i]); });
}

}  // namespace ICollectionExtensions

namespace IEnumerableExtensions {

// Draws from the shared random source.
template <std::ranges::forward_range Sequence, class WeightOfElement>
std::optional<std::ranges::range_value_t<Sequence>> RandomElementByWeight(const Sequence& sequence,
                                                                          WeightOfElement weightOf)
{
    float sum = 0;
    for (const auto& element : sequence)
        sum += weightOf(element);
    const float drawn = sum * Random::Value();
    float total = 0;
    for (const auto& element : sequence) {
        total += weightOf(element);
        if (drawn <= total)
            return element;
    }
    return std::nullopt;
}

}  // namespace IEnumerableExtensions

}  // namespace grumm
