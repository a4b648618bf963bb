// The open-addressed table that walks and reads fill with an entry per object: every key stays
// found with its value through the tables' growth and through the removal of other keys, and keys
// never added or taken out are not found.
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

// Taking keys out moves the keys behind them in their runs; every run must stay whole.
TEST(FlatMapTest, KeysTakenOutLeaveTheOthersFound) {
  for (const int count : {1, 3, 48, 1000, 50000}) {
    vlx::CFlatMap<int64_t, int> map;
    for (int i = 0; i < count; ++i) *map.emplace(int64_t{i} << 12).first = i;
    for (int i = 0; i < count; i += 3) EXPECT_TRUE(map.erase(int64_t{i} << 12)) << count << " " << i;
    EXPECT_FALSE(map.erase(0));
    EXPECT_FALSE(map.erase(int64_t{count} << 12));
    int64_t seen = 0;
    map.forEach([&](int64_t key, int value) {
      EXPECT_EQ(key, int64_t{value} << 12);
      EXPECT_NE(value % 3, 0);
      ++seen;
    });
    EXPECT_EQ(seen, count - (count + 2) / 3) << count;
    for (int i = 0; i < count; ++i) {
      const int* value = map.find(int64_t{i} << 12);
      if (i % 3 == 0) {
        EXPECT_FALSE(value) << count << " " << i;
        EXPECT_TRUE(map.emplace(int64_t{i} << 12).second) << count << " " << i;
      } else {
        ASSERT_TRUE(value) << count << " " << i;
        EXPECT_EQ(*value, i);
      }
    }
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
