#pragma once

#include <algorithm>
#include <functional>
#include <ranges>

namespace engine {

// The first element whose projection equals `value`, or null where none does.
template <std::ranges::borrowed_range Range, class Value, class Projection = std::identity>
auto* FindOrNull(Range&& items, const Value& value, Projection projection = {})
{
    const auto found = std::ranges::find(items, value, projection);
    return found == std::ranges::end(items) ? nullptr : &*found;
}

// The first element that meets `condition`, or null where none does.
template <std::ranges::borrowed_range Range, class Condition>
auto* FindIfOrNull(Range&& items, Condition condition)
{
    const auto found = std::ranges::find_if(items, condition);
    return found == std::ranges::end(items) ? nullptr : &*found;
}

}  // namespace engine
