#include <gtest/gtest.h>

#include <vector>

#include "ModelFakes.h"
#include "vlx/XChartWalk.h"

namespace {

class Box : public NullPosition {
public:
  explicit Box(LONG kind) : m_kind(kind) {}
  LONG GetKind() override { return m_kind; }
  void EnumChildren(XIterator** children) override {
    auto* list = new CStdListIterator;
    for (Box* child : m_children) list->push_back(child);
    XObjCopyRef(static_cast<XIterator*>(list), children);
  }
  void Add(Box* child) { m_children.push_back(child); }

private:
  LONG m_kind;
  std::vector<Box*> m_children;
};

class Chart : public NullChart {
public:
  bool GetSubChart(LONG id, XChSubChart**) override { return id == firstListed; }
  bool GetSubChart2(LONG id, XChSubChart**) override { return id == secondListed; }
  LONG firstListed = -1;
  LONG secondListed = -1;
};

class SubChart : public NullSubChart {
public:
  SubChart(Chart* chart, LONG id) : m_chart(chart), m_id(id) {}
  LONG GetId() override { return m_id; }
  LONG GetChart(XChart** chart) override {
    XObjCopyRef(static_cast<XChart*>(m_chart), chart);
    return m_chart ? 0 : -1;
  }
  void ForEachBox(XPositionCallback callback, void* context, bool, bool) override { callback(&box, context); }
  Box box{4};

private:
  Chart* m_chart;
  LONG m_id;
};

void countBox(XChPosition*, void* context) { ++*static_cast<int*>(context); }

}  // namespace

TEST(ChartWalk, RootAndGroupBoxesAreReplacedByTheirSubordinates) {
  XPtr<Box> root(new Box(5)), group(new Box(6)), a(new Box(4)), b(new Box(2)), c(new Box(3));
  root->Add(a);
  root->Add(group);
  group->Add(b);
  group->Add(c);
  CXObjList list;
  XCollectBoxes(root, &list);
  XCollectBoxes(nullptr, &list);
  std::vector<vlx::XObj*> collected;
  vlx::XObj* next = nullptr;
  while (list.GetNext(&next)) {
    collected.push_back(next);
    next->Release();
  }
  EXPECT_EQ(collected, (std::vector<vlx::XObj*>{a.get(), b.get(), c.get()}));
}

TEST(ChartWalk, ListedSubChartsVisitTheirBoxes) {
  XPtr<Chart> chart(new Chart);
  chart->firstListed = 7;
  chart->secondListed = 9;
  XPtr<SubChart> first(new SubChart(chart, 7)), second(new SubChart(chart, 9)), orphan(new SubChart(nullptr, 9));
  struct Case {
    XChSubChart* subChart;
    bool secondList;
    bool visited;
  } cases[] = {
      {first, false, true}, {first, true, false}, {second, true, true}, {second, false, false}, {orphan, true, false},
  };
  for (const Case& c : cases) {
    int boxes = 0;
    const bool answer = c.secondList ? XVisitListedSubChart(c.subChart, countBox, &boxes)
                                     : XVisitFirstListedSubChart(c.subChart, countBox, &boxes);
    EXPECT_EQ(answer, c.visited);
    EXPECT_EQ(boxes, c.visited ? 1 : 0);
  }
}
