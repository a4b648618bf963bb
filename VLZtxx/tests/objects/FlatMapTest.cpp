// The open-addressed table that walks and reads fill with an entry per object: every key stays
// found with its value through the tables' growth, and keys never added are not found.
#include <gtest/gtest.h>

#include <cstdint>

#include "objects/core/CFlatSet.h"

namespace {

TEST(FlatMapTest, KeysKeepTheirValuesWhileTheTableGrows) {
  for (const int count : {1, 47, 48, 49, 1000, 50000}) {
    vlx::CFlatMap<int64_t, int> map;
    // Keys that share their low bits, as object addresses do.
    for (int i = 0; i < count; ++i) {
      const auto [value, made] = map.emplace(int64_t{i} << 12);
      ASSERT_TRUE(made) << count << " " << i;
      *value = i;
    }
    int64_t sum = 0, seen = 0;
    map.forEachValue([&](int value) { sum += value, ++seen; });
    EXPECT_EQ(seen, count);
    EXPECT_EQ(sum, int64_t{count} * (count - 1) / 2);
    for (int i = 0; i < count; ++i) {
      const int* value = map.find(int64_t{i} << 12);
      ASSERT_TRUE(value) << count << " " << i;
      EXPECT_EQ(*value, i);
      EXPECT_FALSE(map.emplace(int64_t{i} << 12).second);
      EXPECT_FALSE(map.find((int64_t{i} << 12) + 1));
    }
    map.clear();
    EXPECT_FALSE(map.find(0));
    EXPECT_TRUE(map.emplace(0).second);
  }
}

TEST(FlatMapTest, ASetTellsWhetherAKeyWasNew) {
  vlx::CFlatSet<int> set;
  EXPECT_FALSE(set.contains(7));
  EXPECT_TRUE(set.insert(7));
  EXPECT_FALSE(set.insert(7));
  EXPECT_TRUE(set.contains(7));
}

}  // namespace
