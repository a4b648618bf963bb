// What engine changes mean for a shown chart: a few changed boxes repaint their rectangles, a
// few re-measured boxes lay out again, more of either rebuild or repaint everything.
#include <gtest/gtest.h>

#include <list>
#include <map>

#include "tests/support/ElementFixture.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "vlx/XIterator.h"
#include "vlx/XUpdator.h"

using namespace elements;

namespace {

// A change description naming positions with their flags, and the sub-chart's own flags.
class CChanges : public XUpdator, public vlx::CObj {
public:
  DWORD GetObjectFlags(vlx::XObj* object) override {
    const auto found = flags.find(object);
    return found == flags.end() ? 0 : found->second;
  }
  bool EnumChanged(DWORD mask, LONG classId, XIterator** objects) override {
    matching.clear();
    if (classId == -39)
      for (const auto& [object, f] : flags)
        if (dynamic_cast<XChPosition*>(object) && (f & mask)) matching.push_back(object);
    *objects = new vlx::CListIterator<vlx::XObj>(nullptr, &matching);
    (*objects)->AddRef();
    return true;
  }
  XProject* GetProject() override { return nullptr; }
  bool HasChanges() override { return !flags.empty(); }
  bool GetTypeChanges(std::map<vlx::XObj*, vlx::CTypeChange*>&) override { return false; }
  LONG GetHint() override { return 0; }
  LONG GetResult() override { return 0; }
  LPARAM GetSource() override { return 0; }
  double* GetArea(double area[4]) override { return area; }
  void Clear() override { flags.clear(); }
  void SetClassFlags(LONG classId, DWORD mask) { m_classFlags[classId] = mask; }

  std::map<vlx::XObj*, DWORD> flags;
  std::list<vlx::XObj*> matching;
};

class ViewUpdateInfoTest : public CTestProject, public ::testing::Test {
protected:
  void SetUp() override {
    for (int i = 0; i < 22; ++i) boxes.push_back(Add(root, "b" + std::to_string(i)));
    chart = std::make_unique<CZTChart>(subChart.get());
    chart->Init(nullptr, nullptr);
  }
  CViewUpdateInfo Changed(int count, DWORD flag) {
    XPtr<CChanges> changes(new CChanges);
    for (int i = 0; i < count; ++i) changes->flags[boxes[size_t(i)]] = flag;
    return CViewUpdateInfo(chart.get(), changes.get());
  }

  std::vector<XChPosition*> boxes;
  std::unique_ptr<CZTChart> chart;
};

TEST_F(ViewUpdateInfoTest, FewChangesRepaintOrRemeasureAndManyRebuild) {
  CViewUpdateInfo four = Changed(4, 4);
  EXPECT_EQ(four.GetInvalidateInfo().GetMode(), CInvalidateInfo::kRects);
  EXPECT_EQ(four.GetInvalidateInfo().GetRects().size(), 4u);
  EXPECT_FALSE(four.IsNeedInit());
  EXPECT_EQ(Changed(5, 4).GetInvalidateInfo().GetMode(), CInvalidateInfo::kAll);
  CViewUpdateInfo twenty = Changed(20, 0x2000);
  EXPECT_FALSE(twenty.IsNeedInit());
  EXPECT_EQ(twenty.GetLayoutInfo().GetLayoutKind(), CLayoutInfo::kBoxWidths);
  // The chart is told which boxes to measure again.
  size_t named = 0;
  XIterator* changed = twenty.GetInitInfo().GetChangedPositions();
  ASSERT_TRUE(changed);
  for (XPtr<vlx::XObj> item; changed->GetNext(&item) && item;) ++named;
  EXPECT_EQ(named, 20u);
  EXPECT_EQ(Changed(21, 0x2000).GetInitInfo().GetInitKind(), 255);
  EXPECT_EQ(Changed(1, 0x8000).GetInitInfo().GetInitKind(), 255);
  EXPECT_FALSE(Changed(0, 4).IsNeedReconstruction());
}

TEST_F(ViewUpdateInfoTest, ASubChartChangeOfFreeObjectBitsAloneRebuildsItsObjects) {
  XPtr<CChanges> changes(new CChanges);
  changes->flags[subChart.get()] = 0x80 | 0x40;
  EXPECT_EQ(CViewUpdateInfo(chart.get(), changes.get()).GetInitInfo().GetInitKind(), CInitInfo::kFreeObjectsChanged);
  changes->flags[subChart.get()] = 0x10000;
  EXPECT_EQ(CViewUpdateInfo(chart.get(), changes.get()).GetInitInfo().GetInitKind(), 255);
}

// Auxiliary lines belong to the hierarchy: a change of theirs lays out the free objects again,
// the boxes' layout kept.
TEST_F(ViewUpdateInfoTest, AHierarchysLineChangeLaysOutTheFreeObjectsAgain) {
  XPtr<CChanges> changes(new CChanges);
  changes->SetClassFlags(-47, 0x10000);
  CViewUpdateInfo lines(chart.get(), changes.get());
  EXPECT_FALSE(lines.IsNeedInit());
  EXPECT_EQ(lines.GetLayoutInfo().GetLayoutKind(), CLayoutInfo::kFreeObjects);
  changes->SetClassFlags(-47, 0x20);
  EXPECT_FALSE(CViewUpdateInfo(chart.get(), changes.get()).IsNeedReconstruction());
}

}  // namespace
