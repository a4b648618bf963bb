// Free objects anchored to the page, the chart or a box: their reference points, the rule that
// keeps chart-bound objects inside the chart, and what becomes of an object whose box goes.
#include "tests/support/FreeObjectFixture.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"

namespace elements {
namespace {

// Stands at its stored rectangle, as laid out without a reference point.
class CStoredPlace : public CZTFreeObj {
public:
  using CZTFreeObj::CZTFreeObj;
  void Layout() override { m_rect = GetStoredRect(); }
  void Offset(const CDPoint& by) override { m_rect.OffsetRect(by.x, by.y); }
};

class FreeObjectAnchoringTest : public FreeObjectTest {
protected:
  FreeObjectAnchoringTest() { boss = Add(root, "Boss"); }
  XChPosition* boss = nullptr;
};

TEST_F(FreeObjectAnchoringTest, AChartBoundObjectIsMovedIntoTheChartWithItsStoredPlace) {
  struct Case {
    CDRect at;
    bool onBox;
    CDPoint move;
  };
  const Case cases[] = {
      {{-0.5, 1.0, 0.5, 1.5}, false, {0.5, 0.0}},
      {{-0.0000005, 1.0, 0.5, 1.5}, false, {0.0, 0.0}},  // within the tolerance
      {{-1.0, 1.0, 5.0, 1.5}, false, {1.0, 0.0}},        // wider than the chart: the left rule
      {{1.0, 2.0, 2.0, 3.5}, false, {0.0, -0.5}},
      {{-1.0, -1.0, 0.0, 0.0}, true, {0.0, 0.0}},  // anchored to a box: never moved
  };
  for (const bool editing : {false, true}) {
    for (const Case& c : cases) {
      XPtr<XChDrawing> drawing = Drawing(3, 0, 0, c.onBox ? static_cast<vlx::XObj*>(boss) : subChart.get(), c.at);
      CZTChartAttr attributes;
      attributes.rebindMasterPageObjects = editing;
      CZTChart built(subChart.get(), &attributes);
      built.Init(nullptr, nullptr);
      built.GetFreeObjList().Clear();
      auto* object = new CStoredPlace(drawing, &built, false);
      built.GetFreeObjList().AddTail(object);
      built.SetSize(CDSize(4.0, 3.0));
      object->Layout();
      const LONG steps = UndoSteps();
      object->Adjust();
      CDRect moved = c.at;
      moved.OffsetRect(c.move.x, c.move.y);
      EXPECT_EQ(object->GetDrawRect(), moved) << c.at.left << " " << editing;
      // Outside a layout an editing host stores the move at once, as one step; a viewer only shows it.
      const bool stored = editing && (c.move.x != 0.0 || c.move.y != 0.0);
      EXPECT_EQ(StoredRect(drawing), stored ? moved : c.at) << c.at.left << " " << editing;
      EXPECT_EQ(UndoSteps() - steps, stored ? 1 : 0) << c.at.left << " " << editing;
    }
  }
}

TEST_F(FreeObjectAnchoringTest, TheReferencePointFollowsTheBinding) {
  XPtr<XChSubTitle> title;
  ASSERT_TRUE(subChart->GetSubTitle(0, &title));
  project->ExecuteCommand(XCommand(u"Title", static_cast<vlx::XObj*>(title.get())));
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  built.SetSize(CDSize(4.0, 3.0));
  CZTBox* box = BoxOf(built, boss);
  ASSERT_NE(box, nullptr);
  box->SetPosition(1.0, 1.0);
  box->SetAdjustedSize(2.0, 0.5);
  const double band = built.GetTitleHeight(false) + built.GetHeaderHeight(false);
  ASSERT_GT(built.GetTitleHeight(false), 0.0);
  const double d = built.GetFreeObjDis();
  struct Case {
    int kind, horizontal, vertical;
    CDPoint expected;
  };
  const Case cases[] = {
      {BIND_SUBCHART, 0, BIND_TOP, {0.0, -d}},
      {BIND_SUBCHART, 1, BIND_TOP2, {2.0, band}},
      {BIND_SUBCHART, 2, BIND_MIDDLE, {4.0, 1.5 - d / 2}},
      {BIND_NOTHING, 1, BIND_BOTTOM, {2.0, 3.0}},
      {BIND_BOX, 2, BIND_MIDDLE, {3.0, 1.25}},
      {BIND_BOX, 1, BIND_TOP2, {2.0, 1.0 + built.GetTitleHeight(false)}},
  };
  for (const Case& c : cases) {
    vlx::XObj* anchor = c.kind == BIND_BOX ? static_cast<vlx::XObj*>(boss) : subChart.get();
    const CDPoint at = CZTFreeObj::GetObjOffsetSt(&built, c.kind, anchor, c.horizontal, c.vertical);
    EXPECT_NEAR(at.x, c.expected.x, 1e-9) << c.kind << " " << c.horizontal << " " << c.vertical;
    EXPECT_NEAR(at.y, c.expected.y, 1e-9) << c.kind << " " << c.horizontal << " " << c.vertical;
  }
}

TEST_F(FreeObjectAnchoringTest, AnObjectWhoseBoxIsRemovedIsNoLongerShown) {
  XChPosition* leaf = Add(boss, "Leaf");
  XPtr<XChDrawing> drawing = Drawing(3, 0, 0, leaf, {0.1, 0.1, 0.6, 0.4});
  CZTChart built(subChart.get());
  built.Init(nullptr, nullptr);
  ASSERT_EQ(built.GetFreeObjList().GetCount(), 1);
  CZTFreeObj* object = built.GetFreeObjList().GetHead();
  EXPECT_TRUE(object->IsVisible());

  CViewUpdateInfo removed;
  removed.GetInitInfo().SetInitKind(CInitInfo::kPositionsAddedOrRemoved);
  XPtr<CStdListIterator> none(new CStdListIterator), gone(new CStdListIterator);
  gone->emplace_back(leaf);
  removed.GetInitInfo().SetAddedPositions(none.get());
  removed.GetInitInfo().SetDeletedPositions(gone.get());
  built.Reconstruct(removed);
  ASSERT_EQ(built.FindBox(leaf, 7), nullptr);
  ASSERT_EQ(built.GetFreeObjList().GetHead(), object);
  EXPECT_FALSE(object->IsVisible());
  EXPECT_EQ(object->GetObjOffset(&built), CDPoint());
  EXPECT_EQ(built.GetAnchoredFreeObjectsRect(true), CDRect());
}

}  // namespace
}  // namespace elements
