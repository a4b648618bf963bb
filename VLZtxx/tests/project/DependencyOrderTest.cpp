// Ordering items after what they depend on, rings included.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "project/CDependencyOrder.h"
#include "vlx/XPtr.h"

namespace {

class CItem : public vlx::CObj {
public:
  explicit CItem(char n) : name(n) {}
  char name;
};

// Runs the ordering over items named by letters; uses maps a letter to what it uses directly.
std::string Order(std::string start, const std::map<char, std::string>& uses, size_t* moves = nullptr) {
  std::vector<XPtr<CItem>> items;
  for (char c : start) items.emplace_back(new CItem(c));
  const auto byName = [&](char c) {
    return std::find_if(items.begin(), items.end(), [c](const XPtr<CItem>& i) { return i->name == c; })->get();
  };
  std::vector<vlx::XObj*> order;
  for (auto& item : items) order.push_back(item.get());
  const auto reach = [&](vlx::XObj* item, std::set<vlx::XObj*>& out) {
    std::vector<char> todo{dynamic_cast<CItem*>(item)->name};
    std::set<char> seen;
    bool clear = true;
    while (!todo.empty()) {
      const char at = todo.back();
      todo.pop_back();
      const auto found = uses.find(at);
      if (found == uses.end()) continue;
      for (char used : found->second) {
        if (used == dynamic_cast<CItem*>(item)->name) clear = false;
        if (seen.insert(used).second) {
          out.insert(byName(used));
          todo.push_back(used);
        }
      }
    }
    return clear;
  };
  const auto moveAfter = [&](vlx::XObj* item, vlx::XObj* anchor) {
    order.erase(std::find(order.begin(), order.end(), item));
    order.insert(std::next(std::find(order.begin(), order.end(), anchor)), item);
  };
  const size_t made = vlx::CDependencyOrder::Run([&] { return order; }, reach, moveAfter);
  if (moves) *moves = made;
  std::string result;
  for (vlx::XObj* item : order) result += dynamic_cast<CItem*>(item)->name;
  return result;
}

}  // namespace

TEST(DependencyOrderTest, ItemsFollowWhatTheyUseAndRingsKeepTheirPlace) {
  struct Case {
    const char* name;
    std::string start;
    std::map<char, std::string> uses;
    std::string order;
  };
  const Case cases[] = {
      {"one dependency", "FG", {{'F', "G"}}, "GF"},
      {"a chain", "ABC", {{'A', "B"}, {'B', "C"}}, "CBA"},
      {"already in order", "GF", {{'F', "G"}}, "GF"},
      {"a ring", "FG", {{'F', "G"}, {'G', "F"}}, "FG"},
      {"a ring and a user of it", "HFG", {{'F', "G"}, {'G', "F"}, {'H', "F"}}, "FGH"},
  };
  for (const Case& c : cases) EXPECT_EQ(Order(c.start, c.uses), c.order) << c.name;
  size_t moves = 0;
  Order("FG", {{'F', "G"}}, &moves);
  EXPECT_EQ(moves, 1u);
}
