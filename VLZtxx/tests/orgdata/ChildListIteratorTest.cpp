// A box's live child iterator over its vector walks as a list's iterator walks its list, when the
// children change halfway through the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "orgdata/boxes/CChildListIterator.h"
#include "vlx/XIterator.h"

namespace {

struct CItem : vlx::CObj {
  explicit CItem(char n) : name(n) {}
  char name;
};

enum class EChange { kNone, kTakeHandedOut, kPutBeforeNext, kPutFirst, kPutLast, kMoveHandedOutLast, kTakeFirst };

struct Case {
  EChange change;
  size_t after;  // elements handed out before the change
};

// The same change on either kind of container; fresh goes in where the change puts a child.
template <class Container>
void Apply(Container& items, EChange change, CItem* handedOut, CItem* fresh) {
  const auto next = std::next(std::find(items.begin(), items.end(), handedOut));
  switch (change) {
    case EChange::kNone: break;
    case EChange::kTakeHandedOut: items.erase(std::prev(next)); break;
    case EChange::kPutBeforeNext: items.insert(next, fresh); break;
    case EChange::kPutFirst: items.insert(items.begin(), fresh); break;
    case EChange::kPutLast: items.insert(items.end(), fresh); break;
    case EChange::kMoveHandedOutLast:
      items.erase(std::prev(next));
      items.insert(items.end(), handedOut);
      break;
    case EChange::kTakeFirst: items.erase(items.begin()); break;
  }
}

// What the walk hands out, with the change made after `after` elements.
template <class Container, class Iterator>
std::string Walk(const std::vector<XPtr<CItem>>& start, const Case& c, CItem* fresh) {
  Container items;
  for (const auto& item : start) items.insert(items.end(), item.get());
  XPtr<CItem> owner(new CItem('o'));
  XPtr<XIterator> walk(new Iterator(owner.get(), &items));
  std::string seen;
  XPtr<vlx::XObj> got;
  while (walk->GetNext(&got)) {
    auto* item = dynamic_cast<CItem*>(got.get());
    seen += item->name;
    if (seen.size() == c.after) Apply(items, c.change, item, fresh);
  }
  return seen;
}

TEST(ChildListIteratorTest, WalksAsAListIteratorThroughChanges) {
  std::vector<XPtr<CItem>> start;
  for (char name : std::string("abcd")) start.emplace_back(new CItem(name));
  XPtr<CItem> fresh(new CItem('x'));
  const std::vector<Case> cases = {
      {EChange::kNone, 0},          {EChange::kTakeHandedOut, 1}, {EChange::kTakeHandedOut, 4}, {EChange::kPutBeforeNext, 2},
      {EChange::kPutFirst, 2},      {EChange::kPutLast, 1},       {EChange::kPutLast, 3},       {EChange::kPutLast, 4},
      {EChange::kMoveHandedOutLast, 1},  {EChange::kTakeFirst, 3},     {EChange::kPutBeforeNext, 4},
  };
  for (const Case& c : cases) {
    const std::string asList = Walk<std::list<CItem*>, vlx::CListIterator<CItem>>(start, c, fresh.get());
    const std::string asVector = Walk<std::vector<CItem*>, vlx::CChildListIterator<CItem>>(start, c, fresh.get());
    EXPECT_EQ(asVector, asList) << static_cast<int>(c.change) << " after " << c.after;
  }
}

TEST(ChildListIteratorTest, RestartsAndCountsWhatTheListHoldsNow) {
  std::vector<XPtr<CItem>> kept;
  std::vector<CItem*> items;
  XPtr<CItem> owner(new CItem('o'));
  XPtr<XIterator> walk(new vlx::CChildListIterator<CItem>(owner.get(), &items));
  XPtr<vlx::XObj> got;
  EXPECT_FALSE(walk->GetNext(&got));
  EXPECT_EQ(got.get(), nullptr);
  kept.emplace_back(new CItem('a'));
  items.push_back(kept.back().get());
  EXPECT_FALSE(walk->GetNext(&got));  // an empty list's walk stays at its end
  EXPECT_TRUE(walk->Restart());
  EXPECT_EQ(walk->GetSize(), 1);
  ASSERT_TRUE(walk->GetNext(&got));
  EXPECT_EQ(got.get(), static_cast<vlx::XObj*>(kept.back().get()));
}

}  // namespace
