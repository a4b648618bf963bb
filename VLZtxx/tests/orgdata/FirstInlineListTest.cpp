// A list keeping its first entry inline walks, counts and ends like a std::list through any mix
// of additions and removals, and walks that take out the entry just passed stay valid.
#include <gtest/gtest.h>

#include <list>
#include <random>
#include <vector>

#include "orgdata/tree/CFirstInlineList.h"

namespace {

int g_items[6];

std::vector<int*> Walk(const vlx::CFirstInlineList<int>& list) { return {list.begin(), list.end()}; }
std::vector<int*> Walk(const std::list<int*>& list) { return {list.begin(), list.end()}; }

TEST(FirstInlineListTest, AgreesWithStdListThroughMixedEdits) {
  std::mt19937 random(7);
  vlx::CFirstInlineList<int> list;
  std::list<int*> expected;
  for (int step = 0; step < 2000; ++step) {
    int* item = &g_items[random() % 6];
    switch (random() % 3) {
      case 0: list.push_back(item), expected.push_back(item); break;
      case 1: list.remove(item), expected.remove(item); break;
      default:
        if (!expected.empty()) list.pop_back(), expected.pop_back();
    }
    ASSERT_EQ(Walk(list), Walk(expected)) << step;
    ASSERT_EQ(list.size(), expected.size());
    ASSERT_EQ(list.empty(), expected.empty());
    if (expected.empty()) continue;
    ASSERT_EQ(list.front(), expected.front());
    ASSERT_EQ(list.back(), expected.back());
  }
}

// Each walk takes out the entry it has just passed and adds a new one, before or after stepping
// on; what it sees must match a std::list doing the same.
template <class List>
std::vector<int*> WalkTakingOut(List& list, int start, bool addBeforeStep) {
  int added = 0;
  for (; added < start; ++added) list.push_back(&g_items[added]);
  const auto addNew = [&] {
    if (added < 6) list.push_back(&g_items[added++]);
  };
  std::vector<int*> seen;
  for (auto next = list.begin(); next != list.end();) {
    int* item = *next;
    if (addBeforeStep) addNew();
    ++next;
    seen.push_back(item);
    list.remove(item);
    if (!addBeforeStep) addNew();
  }
  return seen;
}

TEST(FirstInlineListTest, WalkTakingOutPassedEntriesMatchesStdList) {
  for (int start : {1, 2, 3}) {
    for (bool addBeforeStep : {false, true}) {
      vlx::CFirstInlineList<int> list;
      std::list<int*> expected;
      EXPECT_EQ(WalkTakingOut(list, start, addBeforeStep), WalkTakingOut(expected, start, addBeforeStep))
          << start << addBeforeStep;
      EXPECT_EQ(Walk(list), Walk(expected)) << start << addBeforeStep;
    }
  }
}

}  // namespace
