#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "layout/ThreadSlots.h"

namespace {

struct CSlot {
  uint32_t next;
  uint32_t value;
};
// Small blocks, so that a few hundred slots cross several of them.
using Slots = nsLayout::CThreadSlots<CSlot, 6>;

// Takes n slots, each holding its own number, and checks that every one still does.
std::vector<uint32_t> TakeAndCheck(size_t n) {
  Slots& slots = Slots::Local();
  std::vector<uint32_t> taken;
  std::vector<CSlot*> places;
  for (size_t k = 0; k < n; ++k) {
    taken.push_back(slots.Take());
    places.push_back(&slots.At(taken.back()));
    places.back()->value = taken.back();
  }
  for (size_t k = 0; k < n; ++k) {
    EXPECT_EQ(&slots.At(taken[k]), places[k]) << "slot " << taken[k] << " moved";
    EXPECT_EQ(slots.At(taken[k]).value, taken[k]);
  }
  return taken;
}

void GiveAll(const std::vector<uint32_t>& taken) {
  Slots& slots = Slots::Local();
  for (uint32_t i : taken) slots.Give(i, i);
}

}  // namespace

TEST(ThreadSlots, SlotsStayWhereTheyAreAcrossBlocksAndComeBackForReuse) {
  const std::vector<uint32_t> first = TakeAndCheck(1000);
  EXPECT_EQ(std::set<uint32_t>(first.begin(), first.end()).size(), first.size());
  GiveAll(first);
  // The slots given back are taken again before any new block is made.
  const std::vector<uint32_t> again = TakeAndCheck(1000);
  EXPECT_EQ(std::set<uint32_t>(again.begin(), again.end()), std::set<uint32_t>(first.begin(), first.end()));
  GiveAll(again);
}

TEST(ThreadSlots, EachThreadHasSlotsOfItsOwn) {
  const std::vector<uint32_t> here = TakeAndCheck(100);
  std::vector<uint32_t> there;
  std::thread other([&] { there = TakeAndCheck(300); });
  other.join();
  // The other thread started from nothing, and its ending left this thread's slots as they were.
  EXPECT_EQ(std::set<uint32_t>(there.begin(), there.end()).count(0), 1u);
  for (uint32_t i : here) EXPECT_EQ(Slots::Local().At(i).value, i);
  GiveAll(here);
}
