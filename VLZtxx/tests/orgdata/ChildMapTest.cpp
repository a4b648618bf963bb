// Children filed by id: every lookup agrees with the order of the map, whatever order and spread
// the ids come in.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "orgdata/tree/CChildMap.h"
#include "tests/fixtures/OrgFakes.h"

namespace {

using orgfakes::CLeaf;

void ExpectSame(const vlx::CChildMap& children, const std::map<LONG, CLeaf*>& expected, LONG upTo) {
  for (LONG id = -3; id <= upTo; ++id) {
    const auto it = expected.find(id);
    EXPECT_EQ(children.Find(id), it == expected.end() ? nullptr : static_cast<vlx::CDataUnknown*>(it->second)) << id;
  }
  for (const auto& [id, child] : expected) EXPECT_EQ(children.Find(id), static_cast<vlx::CDataUnknown*>(child)) << id;
  std::vector<LONG> order;
  for (const auto& [id, child] : children.Items()) order.push_back(id);
  std::vector<LONG> wanted;
  for (const auto& [id, child] : expected) wanted.push_back(id);
  EXPECT_EQ(order, wanted);
  EXPECT_EQ(children.Size(), expected.size());
  EXPECT_EQ(children.First(), expected.empty() ? nullptr : static_cast<vlx::CDataUnknown*>(expected.begin()->second));
}

std::vector<LONG> Ids(LONG from, LONG to, LONG step) {
  std::vector<LONG> ids;
  for (LONG id = from; step > 0 ? id <= to : id >= to; id += step) ids.push_back(id);
  return ids;
}

std::vector<LONG> Joined(std::vector<LONG> a, const std::vector<LONG>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// Small maps and large ones (which keep near ids in a block and the others in a tree).
TEST(ChildMap, LookupsFollowAddsAndRemovesInAnyOrder) {
  struct Case {
    const char* name;
    std::vector<LONG> ids;
    std::vector<LONG> removed;
  };
  const Case cases[] = {
      {"few ascending", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 200}, {3, 200}},
      {"few far beyond the count", {5, 1000000, 70, 2000000000, 6}, {1000000, 5}},
      {"negative and zero", {-2, 0, -1, 3}, {-2, 0}},
      {"few from one", {1, 2, 3, 4, 5, 6, 8}, {1, 4}},
      {"few at both ends of the ids", {std::numeric_limits<LONG>::min(), 7, std::numeric_limits<LONG>::max()}, {std::numeric_limits<LONG>::min()}},
      {"many ascending", Ids(1, 150, 1), {1, 77, 150}},
      {"many descending", Ids(300, 0, -2), {300, 150, 0}},
      {"many with holes and far ids", Joined(Joined(Ids(1, 40, 1), {5000, 2000000000, -7}), Ids(200, 100, -3)), {5000, 20, 101}},
      {"many spread thin", Ids(0, 3900, 13), {13, 3900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vlx::CChildMap children;
    std::map<LONG, CLeaf*> expected;
    std::vector<XPtr<CLeaf>> made;
    LONG upTo = 0;
    for (const LONG id : c.ids) {
      made.emplace_back(new CLeaf(nullptr, id, 1));
      ASSERT_TRUE(children.Add(made.back().get()));
      expected[id] = made.back().get();
      upTo = std::max(upTo, std::min(id, LONG{400}));
      ExpectSame(children, expected, upTo);
    }
    // A second child under a filed id is refused; the first stays.
    XPtr<CLeaf> twin(new CLeaf(nullptr, c.ids.front(), 1));
    EXPECT_FALSE(children.Add(twin.get()));
    for (const LONG id : c.removed) {
      EXPECT_TRUE(children.Remove(expected[id]));
      expected.erase(id);
      ExpectSame(children, expected, upTo);
    }
    // An id filed again after its removal is found again.
    made.emplace_back(new CLeaf(nullptr, c.removed.front(), 1));
    ASSERT_TRUE(children.Add(made.back().get()));
    expected[c.removed.front()] = made.back().get();
    ExpectSame(children, expected, upTo);
    children.Clear();
    ExpectSame(children, {}, upTo);
  }
}

// A handed-out iterator goes on in id order when the child it just gave is removed and others
// are added behind it, in a few children and in many.
TEST(ChildMap, AnIteratorOutlivesChangesBehindIt) {
  for (const LONG count : {LONG{5}, LONG{100}}) {
    SCOPED_TRACE(count);
    vlx::CChildMap children;
    std::vector<XPtr<CLeaf>> made;
    for (LONG id = 0; id < count; ++id) {
      made.emplace_back(new CLeaf(nullptr, 2 * id, 1));
      ASSERT_TRUE(children.Add(made.back().get()));
    }
    XPtr<CLeaf> holder(new CLeaf(nullptr, 0, 1));
    XPtr<XIterator> walk;
    children.Enumerate(holder.get(), &walk);
    ASSERT_TRUE(walk && walk->Restart());
    std::vector<LONG> seen;
    for (XPtr<vlx::XObj> item; walk->GetNext(&item) && item;) {
      auto* leaf = dynamic_cast<CLeaf*>(item.get());
      ASSERT_NE(leaf, nullptr);
      seen.push_back(leaf->GetKey());
      EXPECT_TRUE(children.Remove(leaf));
      if (leaf->GetKey() == 2) {
        made.emplace_back(new CLeaf(nullptr, 3, 1));
        children.Add(made.back().get());
      }
    }
    std::vector<LONG> wanted{0, 2, 3};
    for (LONG id = 2; id < count; ++id) wanted.push_back(2 * id);
    EXPECT_EQ(seen, wanted);
    EXPECT_TRUE(children.IsEmpty());
  }
}
