/*
 * Checks a dictionary of dictionaries that is read through two keys. The combined calls need both
 * keys to match, while size, erase and count work on the outer key alone.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/Defs/DefsCustomDics.h"

namespace {

using Dict = DefsCustomDics::MultiKeyDictionary<int, int, std::string>;

TEST(MultiKeyDictionary, AddReplacesAndReadsNeedBothKeys) {
    Dict d;
    d.Add(1, 2, "x");
    d.Add(1, 2, "y");
    EXPECT_EQ(d.Get(1, 2), "y");
    // A missing inner key and a missing outer key both throw, whereas Find answers null.
    EXPECT_THROW(d.Get(1, 3), std::out_of_range);
    EXPECT_THROW(d.Get(5, 2), std::out_of_range);
    EXPECT_FALSE(d.ContainsKey(1, 3));
    EXPECT_FALSE(d.ContainsKey(5, 2));
    EXPECT_EQ(d.Find(5, 2), nullptr);
    EXPECT_TRUE(d.ContainsKey(1, 2));
}

TEST(MultiKeyDictionary, ValuesAreLazyAndOuterOperationsStay) {
    Dict d;
    // The view is taken while the dictionary is empty and still shows what is added later.
    auto values = d.Values();
    d.Set(1, 2, "a");
    d.Set(1, 3, "b");
    d.Set(4, 2, "c");
    std::vector<std::string> seen(values.begin(), values.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    // Three values sit under two outer keys, 1 and 4.
    EXPECT_EQ(d.size(), 2u);
    d.erase(1);
    EXPECT_FALSE(d.ContainsKey(1, 2));
    d[4].erase(2);
    EXPECT_EQ(d.count(4), 1u);  // an emptied inner dictionary stays
}

}  // namespace
