#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "layout/MakerArena.h"

namespace {

using nsLayout::CMakerArena;

int g_nArenaObjectsGone = 0;

// Large enough that a few hundred of them fill several blocks.
struct CArenaObject {
  explicit CArenaObject(int v) : value(v) {}
  ~CArenaObject() { ++g_nArenaObjectsGone; }
  int value;
  char room[1000] = {};
};

std::vector<CArenaObject*> MakeNumbered(CMakerArena& arena, int from, int n) {
  std::vector<CArenaObject*> made;
  for (int i = 0; i < n; ++i) made.push_back(CMakerArena::Make<CArenaObject>(&arena, from + i));
  return made;
}

void ExpectNumbered(const std::vector<CArenaObject*>& made, int from) {
  for (size_t i = 0; i < made.size(); ++i) ASSERT_EQ(made[i]->value, from + int(i)) << "object " << i << " overwritten";
}

}  // namespace

TEST(MakerArena, ArenasThatFollowOneAnotherTakeBackBlocksWithoutSharingOneInUse) {
  constexpr int kCount = 300;
  g_nArenaObjectsGone = 0;
  {
    CMakerArena first;
    MakeNumbered(first, 0, kCount);
  }
  EXPECT_EQ(g_nArenaObjectsGone, kCount);
  // Two arenas at once, then a third after them: the blocks the first gave back go to one only.
  auto second = std::make_unique<CMakerArena>(), third = std::make_unique<CMakerArena>();
  const std::vector<CArenaObject*> inSecond = MakeNumbered(*second, 0, kCount);
  const std::vector<CArenaObject*> inThird = MakeNumbered(*third, kCount, kCount);
  ExpectNumbered(inSecond, 0);
  ExpectNumbered(inThird, kCount);
  std::set<CArenaObject*> places(inSecond.begin(), inSecond.end());
  places.insert(inThird.begin(), inThird.end());
  EXPECT_EQ(places.size(), size_t(2 * kCount));
  second.reset();
  {
    CMakerArena fourth;
    ExpectNumbered(MakeNumbered(fourth, 2 * kCount, kCount), 2 * kCount);
  }
  ExpectNumbered(inThird, kCount);
  third.reset();
  EXPECT_EQ(g_nArenaObjectsGone, 4 * kCount);
}
