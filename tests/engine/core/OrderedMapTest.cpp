/*
 * Checks that the map keeps the order of insertion while lookups by key stay right.
 */
#include "engine/core/OrderedMap.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(OrderedMap, AssigningKeepsThePlaceAndReinsertingDoesNot)
{
    using Map = OrderedMap<std::string, int>;
    Map map{{"c", 1}, {"a", 2}, {"b", 3}};
    map.insert_or_assign("c", 4);
    EXPECT_FALSE(map.emplace("b", 9).second);
    map.erase("a");
    map[std::string_view("a")] = 5;
    // Assigning to c leaves it first, while a was erased and so comes back at the end.
    EXPECT_EQ(map, (Map{{"c", 4}, {"b", 3}, {"a", 5}}));
    EXPECT_THROW(map.at("d"), std::out_of_range);
}

TEST(OrderedMap, TheIndexFollowsGrowthAndErasure)
{
    OrderedMap<int, int> map;
    for (int key = 299; key >= 0; --key)
        map[key * 64] = key;
    erase_if(map, [](const auto& entry) { return entry.second % 2 == 1; });
    map.erase(0);
    // Odd values and key 0 are gone, and each lookup must agree with that after the entries have
    // moved.
    for (int key = 0; key < 300; ++key) {
        const int* value = map.Find(key * 64);
        EXPECT_EQ(value ? *value : -1, key > 0 && key % 2 == 0 ? key : -1);
    }
    // 299 went in first but is odd, which leaves 298 in front.
    EXPECT_EQ(map.begin()->second, 298);
}

TEST(OrderedMap, KeysNeedNoHash)
{
    OrderedMap<std::pair<int, int>, int> map;
    for (int i = 0; i < 40; ++i)
        map[{i, -i}] = i;
    EXPECT_EQ(map.at({33, -33}), 33);
}

}  // namespace
}  // namespace engine
