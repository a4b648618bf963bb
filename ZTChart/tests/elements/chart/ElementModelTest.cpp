// The element base, its type codes, the element lists and the value classes that travel between
// views, the chart root and the elements.
#include <vector>

#include "tests/support/ElementFixture.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "ZTChart/view/CNotifySelectionProhibitor.h"
#include "ZTChart/view/CZTView.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"

using namespace elements;

namespace {

// Notes its own destruction, in order.
class CNotingElement : public CZTElement {
public:
  CNotingElement(std::vector<int>& log, int id) : m_log(log), m_id(id) {}
  ~CNotingElement() override { m_log.push_back(m_id); }

private:
  std::vector<int>& m_log;
  int m_id;
};

TEST(ElementTypes, EachClassAnswersItsCodeAndALegendItsSecondCode) {
  CZTChart chart;
  CZTBox box(&chart, nullptr, nullptr, 1);
  CZTGroupBox group(&chart, nullptr, nullptr);
  CZTFreeObj free(nullptr, &chart, false);
  CZTLegend legend(nullptr, &chart, false);
  CZTComment comment(nullptr, &chart);
  CZTAuxLine line(nullptr, &chart);
  CZTTitle title(&chart);
  CZTHeader header(&chart);
  CZTMargins margins(&chart);
  CZTLabel label(nullptr, nullptr, 0);
  CZTField field(nullptr, nullptr, 0, nullptr);
  CZTBoxPicture picture(nullptr, nullptr, 0);
  CZTSubBox subBox(nullptr, nullptr, 0);
  CZTElement plain(&chart);
  struct Case {
    const CZTElement* element;
    int type;
  };
  for (const Case& test : {Case{&box, 1}, Case{&group, 2}, Case{&free, 4}, Case{&comment, 0x10000}, Case{&line, 16},
                           Case{&title, 64}, Case{&header, 128}, Case{&margins, 256}, Case{&label, 512},
                           Case{&field, 0x40000}, Case{&picture, 2048}, Case{&subBox, 4096}, Case{&chart, 0x80000},
                           Case{&plain, 0}}) {
    EXPECT_EQ(test.element->GetType(), test.type);
    EXPECT_EQ(test.element->GetType6(), test.type);
  }
  EXPECT_EQ(legend.GetType(), 4);
  EXPECT_EQ(legend.GetType6(), 1024);
  EXPECT_TRUE(picture.IsPicture());
  EXPECT_FALSE(label.IsPicture());
}

TEST(ElementTypes, ACopyKeepsItsFlagsAndChart) {
  CZTChart chart;
  CZTElement element(&chart);
  element.SetSelect(true);
  element.SetEditMode(true);
  CZTElement copy(element);
  EXPECT_TRUE(copy.IsSelect());
  EXPECT_TRUE(copy.GetEditMode());
  EXPECT_EQ(copy.GetZTChart(), &chart);
  CZTElement assigned;
  assigned = element;
  EXPECT_TRUE(assigned.IsSelect() && assigned.GetEditMode() && assigned.GetZTChart() == &chart);
}

TEST(ElementLists, AnOwningListDestroysItsMembersInOrderAndANonOwningOneForgetsThem) {
  std::vector<int> log;
  std::vector<std::unique_ptr<CZTElement>> kept;
  {
    CZTElementList owning(true);
    CZTElementList borrowing(false);
    for (int id = 1; id <= 3; ++id) {
      owning.AddTail(new CNotingElement(log, id));
      kept.emplace_back(new CNotingElement(log, 10 + id));
      borrowing.AddTail(kept.back().get());
    }
    owning.AddTail(nullptr);  // skipped
  }
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  kept.clear();
  EXPECT_EQ(log.size(), 6u);

  CZTBoxList boxes(false);
  boxes.AddTail(nullptr);
  EXPECT_FALSE(boxes.HasBox(nullptr));
  CZTAuxLineList lines(true);
  lines.AddTail(new CZTAuxLine(nullptr, nullptr));
  lines.Clear();
  EXPECT_TRUE(lines.IsEmpty());
}

TEST(ElementLists, DestroyingAGroupBoxDestroysItsChildrenInOrder) {
  std::vector<LONGLONG> made;
  auto* parent = new CZTGroupBox(nullptr, nullptr, nullptr);
  for (int i = 0; i < 3; ++i) made.push_back((new CZTBox(nullptr, parent, nullptr, 1))->GetID());
  EXPECT_EQ(parent->CountChildren(), 3);
  EXPECT_GT(made[1], made[0]);
  EXPECT_GT(made[2], made[1]);
  delete parent;  // the sanitizers see every child go exactly once
}

TEST(ElementLists, ATransferThatFailsDestroysTheElement) {
  std::vector<int> log;
  CZTElementList list(true);
  list.TransferAddTail(new CNotingElement(log, 1));
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_TRUE(log.empty());
}

class EngineListsTest : public ElementTest {};

TEST_F(EngineListsTest, ReferenceListsHoldOneReferenceEach) {
  XChPosition* box = Add(root, "box");
  const auto count = [](vlx::XObj* object) {
    object->AddRef();
    return object->Release();
  };
  const LONG before = count(box);
  {
    CXPositionArray array;
    for (int i = 0; i < 3; ++i) array.AddItemRef(box);
    array.AddItemRef(nullptr);
    EXPECT_EQ(array.GetSize(), 3);
    EXPECT_EQ(count(box), before + 3);
    array.Clear();
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(count(box), before);
    CXPositionList list;
    list.AddItemRef(box);
    EXPECT_EQ(count(box), before + 1);
  }
  EXPECT_EQ(count(box), before);
}

TEST(LayoutRequests, KindPredicates) {
  struct Case {
    int kind;
    bool need, pageSetupOnly, titles, titlesOnly, externalOnly, boxWidthOrExternal;
  };
  for (const Case& test : {Case{0, false, false, false, false, true, true}, Case{1, true, true, false, false, true, true},
                           Case{3, true, false, true, false, true, true}, Case{64, true, false, false, false, false, true},
                           Case{128, true, false, false, false, false, false}}) {
    CLayoutInfo info(test.kind);
    EXPECT_EQ(info.IsNeedLayout(), test.need) << test.kind;
    EXPECT_EQ(info.IsPageSetupOnly(), test.pageSetupOnly) << test.kind;
    EXPECT_EQ(info.IsTitlesLayout(), test.titles) << test.kind;
    EXPECT_EQ(info.IsTitlesLayoutOnly(), test.titlesOnly) << test.kind;
    EXPECT_EQ(info.IsExternalOnly(), test.externalOnly) << test.kind;
    EXPECT_EQ(info.IsBoxWidthOrExternal(), test.boxWidthOrExternal) << test.kind;
  }
  EXPECT_TRUE(CLayoutInfo(3).IsPageSetup());
}

class BoxSizeTest : public ElementTest {};

TEST_F(BoxSizeTest, AnAutoWidthBoxRaisesItsLevelAndEveryLevelAbove) {
  XChPosition* box = Add(root, "box");
  SetLayoutFlags(box, CPosLayout::M_AUTO_WIDTH | CPosLayout::M_AUTO_HEIGHT, CPosLayout::F_AUTO_WIDTH);
  CZTChart chart(subChart);
  CZTBox level3(&chart, nullptr, box, 3);
  level3.LayoutReset();
  ASSERT_TRUE(level3.IsAutoWidth());
  ASSERT_FALSE(level3.IsAutoHeight());
  level3.Extents(0.0, 0.0, 2.0, 1.0);
  CLayoutInfo info;
  info.InitAdjustedInfo(4);
  info.SetBoxSize(&level3);
  EXPECT_EQ(info.GetAdjustedWidths(), (std::vector<double>{2.0, 2.0, 2.0, -1.0, -1.0}));
  EXPECT_EQ(info.GetAdjustedHeights(), (std::vector<double>(5, -1.0)));  // not auto height
  CZTBox deep(&chart, nullptr, box, 9);  // beyond the prepared levels
  deep.LayoutReset();
  info.SetBoxSize(&deep);
  EXPECT_EQ(info.GetAdjustedWidths().size(), 5u);
  info.InitAdjustedInfo(0);
  info.InitAdjustedInfo(0);
  EXPECT_EQ(info.GetAdjustedWidths().size(), 1u);
}

TEST_F(BoxSizeTest, ALevelsRaiseStopsAtAWiderLevelAboveAndPassesANarrowerOne) {
  XChPosition* box = Add(root, "box");
  SetLayoutFlags(box, CPosLayout::M_AUTO_WIDTH | CPosLayout::M_AUTO_HEIGHT, CPosLayout::F_AUTO_WIDTH);
  CZTChart chart(subChart);
  CLayoutInfo info;
  info.InitAdjustedInfo(4);
  // Each box in turn: its level and width, then the widths of every level.
  struct Step {
    int level;
    double width;
    std::vector<double> widths;
  };
  for (const Step& step : {Step{2, 3.0, {3.0, 3.0, -1.0, -1.0, -1.0}}, Step{4, 1.0, {3.0, 3.0, 1.0, 1.0, -1.0}},
                           Step{3, 2.0, {3.0, 3.0, 2.0, 1.0, -1.0}}, Step{4, 5.0, {5.0, 5.0, 5.0, 5.0, -1.0}}}) {
    CZTBox sized(&chart, nullptr, box, step.level);
    sized.LayoutReset();
    sized.Extents(0.0, 0.0, step.width, 1.0);
    info.SetBoxSize(&sized);
    EXPECT_EQ(info.GetAdjustedWidths(), step.widths) << step.level << " " << step.width;
  }
}

TEST(ViewInfo, SizeTestsAtTheDrawingScale) {
  CViewInfo view;
  EXPECT_EQ(view.GetRenderLayer(), 3);
  EXPECT_TRUE(view.IsBoxRender());
  EXPECT_FALSE(view.IsConnectorRender());
  EXPECT_FALSE(view.IsSmallBox(CDRect(0.0, 0.0, 0.1, 0.1)));
  EXPECT_TRUE(view.IsSmallBox(CDRect(0.0, 0.0, 0.09, 0.09)));
  EXPECT_TRUE(CViewInfo(0.5, nullptr).IsSmallBox(CDRect(0.0, 0.0, 0.19, 0.19)));
  EXPECT_TRUE(view.IsSmallFont(4));
  EXPECT_FALSE(view.IsSmallFont(-5));
  EXPECT_TRUE(view.IsSmallLine(CDPoint(0, 0), CDPoint(0.005, -0.009)));
  EXPECT_FALSE(view.IsSmallLine(CDPoint(0, 0), CDPoint(0.01, 0)));
  // Without a view, pixels are the screen's.
  const CSize dpi = CZTChart::GetDCResolution();
  EXPECT_EQ(view.GetABSSize(96, 48), CDSize(96.0 / dpi.cx, 48.0 / dpi.cy));
  view.SetPrinting(true);
  EXPECT_TRUE(view.IsMetafileOrPrinting());
}

TEST(HitTestRecords, ACopyOwnsItsOwnElementRecord) {
  CHitTestInfo first;
  first.SetHit(nullptr, std::make_unique<CMRBChildHitTestInfo>(ehtNone, CDRect(), 4, 2, ehtLink));
  CHitTestInfo copy(first);
  ASSERT_NE(copy.GetElHitTestInfo(), nullptr);
  EXPECT_NE(copy.GetElHitTestInfo(), first.GetElHitTestInfo());
  EXPECT_TRUE(copy.GetElHitTestInfo()->IsLink());
  EXPECT_EQ(copy.GetElHitTestInfo()->GetHotSpotID(), 4);
  EXPECT_EQ(copy.GetElHitTestInfo()->GetDotReportOrder(), 2);
  first.Clear();
  EXPECT_EQ(first.GetElHitTestInfo(), nullptr);
  CHitTestInfo assigned;
  assigned = copy;
  CHitTestInfo& same = assigned;
  assigned = same;
  EXPECT_TRUE(assigned.GetElHitTestInfo()->IsLink());
  EXPECT_EQ(CAuxLineHitTestInfo().GetHitTestType(), 21);
  EXPECT_EQ(CHitTestFilter().GetTypeMask(), 2);
  EXPECT_EQ(CHitTestFilter().GetSecond(), 0x2ffff);
}

TEST(ElementFields, SmallAccessors) {
  CZTAuxLine line(nullptr, nullptr);
  CZTBox a(nullptr, nullptr, nullptr, 1);
  CZTBox b(nullptr, nullptr, nullptr, 1);
  line.SetEnds(&a, ebeLeft, &b, ebeRight);
  EXPECT_EQ(line.GetStartOPBox(1), line.GetEndOPBox(1));
  EXPECT_EQ(line.GetStartOPBox(0), &b);
  CZTLabel above(nullptr, nullptr, -4);
  CZTLabel below(nullptr, nullptr, -1);
  EXPECT_TRUE(above.IsAbove());
  EXPECT_TRUE(below.IsBelow());
  EXPECT_FALSE(above.IsBelow());
  CZTFreeObjLine freeLine(nullptr, nullptr, false);
  EXPECT_FALSE(freeLine.IsHorizontal() || freeLine.IsVertical());
  CZTGroupBox group(nullptr, nullptr, nullptr);
  group.SetChildLayoutSize(0, 2);
  int columns = 0, rows = 0;
  group.GetLayoutSize(columns, rows);
  EXPECT_EQ(columns, 1);
  EXPECT_EQ(rows, 3);
  group.FieldsAreLeft(true);
  group.FieldsAreRight(true);
  EXPECT_EQ(group.GetLayoutFlags() & 3u, 2u);
  EXPECT_THROW(group.ContourAt(group.ContourCount()), std::invalid_argument);
  EXPECT_EQ(CZTBox::InvertColor(0x00123456), 0x00EDCBA9u);
}

// The contours the makers read by index follow the children as they are added, moved and deleted.
TEST(ElementFields, ContoursByIndexFollowTheChildren) {
  CZTGroupBox parent(nullptr, nullptr, nullptr);
  std::vector<CZTGroupBox*> made;
  for (int i = 0; i < 4; ++i) made.push_back(new CZTGroupBox(nullptr, &parent, nullptr));
  auto expectOrder = [&](const std::vector<CZTGroupBox*>& order) {
    ASSERT_EQ(parent.ContourCount(), int(order.size()));
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(parent.ContourAt(int(i)), order[i]) << i;
  };
  expectOrder(made);
  ASSERT_TRUE(parent.DeleteChild(made[1]));
  expectOrder({made[0], made[2], made[3]});
  parent.GetChildList().AddHead(parent.GetChildList().RemoveTail());
  expectOrder({made[3], made[0], made[2]});
  auto* last = new CZTGroupBox(nullptr, &parent, nullptr);
  expectOrder({made[3], made[0], made[2], last});
  parent.DeleteChilds();
  EXPECT_EQ(parent.ContourCount(), 0);
  EXPECT_THROW(parent.ContourAt(0), std::invalid_argument);
}

}  // namespace

namespace {

class CCountingView : public CZTView {
public:
  void RedrawAfterUpdate() override { ++redraws; }
  int redraws = 0;
};

TEST(ViewUpdator, OnlyTheOutermostUpdatorRedraws) {
  CCountingView view;
  {
    CZTViewUpdator outer(&view);
    EXPECT_TRUE(outer.IsActive());
    EXPECT_EQ(view.GetActiveViewUpdator(), &outer);
    {
      CZTViewUpdator inner(&view);
      EXPECT_FALSE(inner.IsActive());
    }
    EXPECT_EQ(view.redraws, 0);
    EXPECT_TRUE(view.GetLockOffscreen());
  }
  EXPECT_EQ(view.redraws, 1);
  EXPECT_FALSE(view.GetLockOffscreen());
  EXPECT_EQ(view.GetActiveViewUpdator(), nullptr);
  {
    CZTViewUpdator locked(&view);
    locked.Lock();
  }
  EXPECT_EQ(view.redraws, 1);
  CZTViewUpdator none(nullptr);
  EXPECT_FALSE(none.IsActive());
}

TEST(ViewState, AViewShowsAChartOnlyWhenItsRenderElementIsOne) {
  CZTView view;
  EXPECT_EQ(view.GetZTChart(), nullptr);
  EXPECT_EQ(view.GetChartView(), nullptr);
  CZTPrintElem cover;
  view.SetOwnRenderObjects(false);
  view.AddRenderObject(&cover);
  EXPECT_EQ(view.GetZTChart(), nullptr);
  CZTChart chart;
  CZTView charted;
  charted.SetOwnRenderObjects(false);
  charted.AddRenderObject(&chart);
  EXPECT_EQ(charted.GetZTChart(), &chart);
  EXPECT_EQ(charted.GetChartView(), &charted);
  EXPECT_EQ(charted.GetGridNode(), 1.0 / 32);
  charted.SetPanMode(true, 0.25);
  charted.SetZoom(2.0);
  EXPECT_EQ(CViewInfo(&charted).GetViewZoom(), 0.25);
  EXPECT_TRUE(CViewInfo(&charted).IsPanMode());
}

class CMillimetreView : public CZTView {
public:
  bool IsInchUnit() const override { return false; }
};

TEST(ViewState, SelectionNoticesStayProhibitedWhileAnyProhibitorLives) {
  EXPECT_FALSE(CNotifySelectionProhibitor::IsNotifySelectionProhibited());
  {
    CNotifySelectionProhibitor outer;
    {
      CNotifySelectionProhibitor inner;
      EXPECT_TRUE(CNotifySelectionProhibitor::IsNotifySelectionProhibited());
    }
    EXPECT_TRUE(CNotifySelectionProhibitor::IsNotifySelectionProhibited());
  }
  EXPECT_FALSE(CNotifySelectionProhibitor::IsNotifySelectionProhibited());
}

TEST(ViewState, AMillimetreViewSnapsToMillimetres) { EXPECT_DOUBLE_EQ(CMillimetreView().GetGridNode(), 1.0 / 25.4); }

}  // namespace

namespace {

// A branch as deep as a large chart: every walk, search and the destruction keep to their own
// stacks.
TEST(DeepBranches, AChainOfBoxesIsWalkedSearchedMovedAndDestroyed) {
  constexpr int kDepth = 100000;
  auto* root = new CZTGroupBox(nullptr, nullptr, nullptr);
  CZTGroupBox* last = root;
  for (int level = 1; level <= kDepth; ++level) last = new CZTBox(nullptr, last, nullptr, level);
  int visited = 0;
  root->ForEachBox([](CZTGroupBox*, void* count) { ++*static_cast<int*>(count); }, 0, &visited);
  EXPECT_EQ(visited, kDepth + 1);
  const ZTBoxTest isLast = [](CZTGroupBox* node, void* wanted) { return node == wanted ? 1 : 0; };
  EXPECT_EQ(root->FindFirstOf(isLast, 0, last), last);
  EXPECT_EQ(root->FindFirstOfRight(isLast, 0, last), last);
  root->Offset(CDPoint(1.0, 0.0));
  EXPECT_EQ(last->GetPosition(), CDPoint(1.0, 0.0));
  root->CollapsedByLevel(kDepth, 1);
  EXPECT_TRUE(last->IsVisible());
  static_assert(sizeof(root->GetID()) == 8, "node ids never wrap");
  delete root;
}

}  // namespace
