/*
 * Pins the ordering rules of the map: iteration follows first insertion, replacing a value leaves
 * its key in place, and a key erased and inserted again goes to the end. All steps work on one
 * map, so each expectation builds on the calls above it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"

namespace {

std::vector<std::string> Keys(const engine::OrderedMap<std::string, int>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

TEST(OrderedMap, KeepsInsertionOrderThroughReplaceAndErase) {
    engine::OrderedMap<std::string, int> map;
    EXPECT_TRUE(map.insert_or_assign("b", 1).second);
    EXPECT_TRUE(map.insert_or_assign("a", 2).second);
    EXPECT_TRUE(map.insert_or_assign("c", 3).second);
    EXPECT_FALSE(map.insert_or_assign("a", 20).second);  // replaced where it stood
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(map.find("a")->second, 20);

    EXPECT_TRUE(map.erase("b"));
    EXPECT_FALSE(map.erase("b"));
    // Erasing gave up the old position, so b returns behind c.
    map.insert_or_assign("b", 4);
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_TRUE(map.contains("c"));
    EXPECT_EQ(map.find("z"), map.end());
    EXPECT_EQ(map.size(), 3u);
}

}  // namespace
