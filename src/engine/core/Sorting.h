#pragma once

#include <algorithm>
#include <functional>

namespace engine {

// A stable sort by a key that never allocates, and is quick on what is nearly sorted already.
template <class Range, class Key>
void InsertionSort(Range& items, Key key)
{
    const auto first = items.begin();
    for (auto item = first; item != items.end(); ++item) {
        if (item != first && std::invoke(key, *item) < std::invoke(key, *(item - 1)))
            std::rotate(std::ranges::upper_bound(first, item, std::invoke(key, *item), {}, key), item, item + 1);
    }
}

}  // namespace engine
