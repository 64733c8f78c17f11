#pragma once

#include "Prelude.h"
#include "engine/core/OrderedMap.h"

#include <stdexcept>

// Helpers for any kind of map. Those for JSON are in base/json/JsonConversions.h.
namespace grumm::Dictionary_Extensions {

template <class Map, class Key>
void CreateNewOrUpdateExisting(Map& map, const Key& key, typename Map::mapped_type value)
{
    map[key] = std::move(value);
}

template <class Map, class Key>
typename Map::mapped_type GetValueOrDefault(const Map& map, const Key& key, typename Map::mapped_type defaultValue = {})
{
    const auto found = map.find(key);
    return found == map.end() ? std::move(defaultValue) : found->second;
}

// From pairs of a key and its elements. A repeated key throws std::invalid_argument.
template <class Key, class Elements>
OrderedMap<Key, Elements> ToDictionary(const std::vector<std::pair<Key, Elements>>& groups)
{
    OrderedMap<Key, Elements> map;
    for (const auto& group : groups) {
        if (!map.insert(group).second)
            throw std::invalid_argument("Two groups have the same key");
    }
    return map;
}

}  // namespace grumm::Dictionary_Extensions
