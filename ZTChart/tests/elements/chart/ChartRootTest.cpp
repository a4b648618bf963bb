// The chart root over a real project: building the tree, following added and deleted
// positions, searches, its settings, bindings, shadow rectangles, name and the project's
// layout-optimisation list.
#include <cstring>

#include "tests/support/ElementFixture.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "vlx/XVariant.h"

using namespace elements;

namespace {

class ChartRootTest : public ElementTest {
protected:
  ChartRootTest() {
    top = Add(root, "top");
    c = Add(top, "c");
    h = Add(c, "h");
    Add(h, "v");
    k = Add(c, "k");
    k1 = Add(k, "k1");
    Hide(h);
    Collapse(k);
  }
  // A change description naming added or deleted positions, as the engine's change analysis
  // hands it to the chart.
  CViewUpdateInfo Change(std::initializer_list<XChPosition*> added, std::initializer_list<XChPosition*> deleted) {
    CViewUpdateInfo info;
    info.GetInitInfo().SetInitKind(CInitInfo::kPositionsAddedOrRemoved);
    XPtr<CStdListIterator> addedList(new CStdListIterator);
    for (XChPosition* position : added) addedList->emplace_back(position);
    XPtr<CStdListIterator> deletedList(new CStdListIterator);
    for (XChPosition* position : deleted) deletedList->emplace_back(position);
    info.GetInitInfo().SetAddedPositions(addedList.get());
    info.GetInitInfo().SetDeletedPositions(deletedList.get());
    return info;
  }
  void SetArrowStyle(int style) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, XP_CHART));
    dynamic_cast<CChartStyle&>(*property).arrowStyle = style;
    property->SetMembers(CChartStyle::M_ARROW_STYLE);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(chart.get())));
  }

  XChPosition* top = nullptr;
  XChPosition* c = nullptr;
  XChPosition* h = nullptr;
  XChPosition* k = nullptr;
  XChPosition* k1 = nullptr;
};

TEST_F(ChartRootTest, BuildingChangesNothingInTheProject) {
  const LONG steps = UndoSteps();
  CZTChartAttr expanded;
  expanded.ignoreCollapsed = true;
  CZTChart built(subChart, &expanded);
  built.Init(nullptr, nullptr);
  EXPECT_EQ(Walk(built, 0), "^ top c v k k1");  // the collapsed branch is shown
  EXPECT_EQ(UndoSteps(), steps);
  EXPECT_TRUE(k->GetFlags(0) & CPosLayout::F_COLLAPSED);
  EXPECT_EQ(built.GetChartInstance(), 1);
  EXPECT_FALSE(built.IsBranchMode());
  EXPECT_TRUE(built.IsValid());
  built.Invalidate();
  EXPECT_FALSE(built.IsValid());
}

TEST_F(ChartRootTest, ABranchOfADrawnBoxHangsUnderAGroupBoxOfTheTop) {
  CZTChart built(subChart);
  built.Init(c, nullptr);
  EXPECT_TRUE(built.IsBranchMode());
  EXPECT_EQ(built.GetBranchRootPosition(), c);
  ASSERT_NE(built.GetRootGroupBox(), nullptr);
  EXPECT_EQ(NameOf(built.GetRootGroupBox()), "^");
  EXPECT_TRUE(built.GetRootGroupBox()->IsGroup());
  EXPECT_EQ(Walk(built, 1), "^ c h v k");
  EXPECT_EQ(BoxOf(built, c)->GetLevel(), 1);
  // A later rebuild keeps to the branch.
  CViewUpdateInfo rebuild;
  rebuild.GetInitInfo().SetInitKind(1);
  built.Reconstruct(rebuild);
  EXPECT_EQ(built.GetChartInstance(), 2);
  EXPECT_EQ(Walk(built, 1), "^ c h v k");
}

TEST_F(ChartRootTest, ReconstructAddsABoxInDataOrderWithoutRebuilding) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  XChPosition* x = Add(h, "x", 1);  // before h
  CViewUpdateInfo info = Change({x}, {});
  built.Reconstruct(info);
  EXPECT_EQ(built.GetChartInstance(), 1);
  EXPECT_EQ(info.GetInitInfo().GetInitKind(), CInitInfo::kNone);
  EXPECT_EQ(info.GetLayoutInfo().GetLayoutKind(), CLayoutInfo::kBoxWidths);
  EXPECT_EQ(Walk(built, 1), "^ top c x h v k");
  EXPECT_EQ(BoxOf(built, x)->GetLevel(), 3);
}

TEST_F(ChartRootTest, ReconstructTakesANewSubChartAndLaysOutChangedFreeObjects) {
  CZTChart built(nullptr);
  built.Init(nullptr, nullptr);
  CViewUpdateInfo replaced;
  replaced.GetInitInfo().SetInitKind(CInitInfo::kSubChartReplaced);
  built.Reconstruct(replaced);  // no sub-chart: nothing to take from
  EXPECT_EQ(built.GetXSubChart(), nullptr);

  CZTChart shown(subChart);
  shown.Init(nullptr, nullptr);
  shown.Reconstruct(replaced);
  EXPECT_EQ(shown.GetChartInstance(), 2);
  ASSERT_NE(shown.GetXSubChart(), nullptr);
  XPtr<XChart> ofShown;
  shown.GetXSubChart()->GetChart(&ofShown);
  EXPECT_TRUE(ofShown == static_cast<vlx::XObj*>(chart.get()));
  EXPECT_EQ(Walk(shown, 0), "^ top c v k");

  CViewUpdateInfo freeObjects;
  freeObjects.GetInitInfo().SetInitKind(CInitInfo::kFreeObjectsChanged);
  shown.Reconstruct(freeObjects);
  EXPECT_EQ(shown.GetChartInstance(), 2);
  EXPECT_TRUE(freeObjects.GetLayoutInfo().IsFreeObjLayoutOnly());
  EXPECT_FALSE(freeObjects.GetLayoutInfo().IsClearBoxElements());  // an external-only layout
}

TEST_F(ChartRootTest, AnAddedBoxWhoseParentIsNotShownRebuildsTheChart) {
  XPtr<XChScenario> otherScenario;
  project->CreateNamedScenario(&otherScenario, u"", false);
  XPtr<XIterator> charts;
  otherScenario->EnumCharts(&charts);
  XPtr<vlx::XObj> first;
  charts->GetNext(&first);
  auto* otherTree = dynamic_cast<vlx::XChartTree*>(first.get());
  ASSERT_NE(otherTree, nullptr);
  XChPosition* elsewhere = Add(Add(otherTree->GetRootPosition(), "boss"), "elsewhere");
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  CViewUpdateInfo info = Change({elsewhere}, {});
  built.Reconstruct(info);
  EXPECT_EQ(built.GetChartInstance(), 2);
  EXPECT_EQ(Walk(built, 3), "^ top c h v k k1");
  EXPECT_EQ(built.Find(elsewhere, true), nullptr);
}

TEST_F(ChartRootTest, ReconstructRemovesALeafAndRebuildsForABoxWithChildren) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  CViewUpdateInfo leaf = Change({}, {k1});
  built.Reconstruct(leaf);
  EXPECT_EQ(built.GetChartInstance(), 1);
  EXPECT_EQ(Walk(built, 3), "^ top c h v k");

  CViewUpdateInfo parent = Change({}, {h});
  built.Reconstruct(parent);
  EXPECT_EQ(built.GetChartInstance(), 2);  // built again from the data
  EXPECT_EQ(Walk(built, 3), "^ top c h v k k1");
}

TEST_F(ChartRootTest, FindReachesHiddenCollapsedAndInnerBoxesOnlyWhenDeep) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  EXPECT_EQ(NameOf(dynamic_cast<CZTGroupBox*>(built.Find(h, true))), "h");
  EXPECT_EQ(NameOf(dynamic_cast<CZTGroupBox*>(built.Find(k1, true))), "k1");
  EXPECT_EQ(NameOf(dynamic_cast<CZTGroupBox*>(built.Find(k1, false))), "k1");
  CZTBox* cBox = BoxOf(built, c);
  cBox->AddMRBBox(&built, cBox->GetParent(), top, cBox->GetLevel());
  CZTBox* inner = cBox->GetMRBChildList().GetHead();
  EXPECT_NE(built.Find(top, false), inner);
  EXPECT_EQ(built.FindBox(top, 7), BoxOf(built, top));  // the tree's own box comes first
  CZTChart empty(nullptr);
  empty.Init(nullptr, nullptr);
  EXPECT_EQ(empty.Find(top, true), nullptr);
  EXPECT_EQ(empty.GetRootGroupBox(), nullptr);
  EXPECT_FALSE(empty.IsValid());
  EXPECT_EQ(built.FindBox(h->GetId(), 3), BoxOf(built, h));
}

TEST_F(ChartRootTest, FreeObjectsAreFoundByTheirDrawings) {
  XPtr<XChDrawing> note, key, entry;
  ASSERT_NE(chart->CreateDrawing(&note, subChart, 0), -1);
  ASSERT_NE(chart->CreateDrawing(&key, subChart, 0), -1);
  ASSERT_NE(chart->CreateDrawing(&entry, subChart, 0), -1);
  CZTChart built(subChart);
  auto* comment = new CZTComment(note, &built);
  auto* legend = new CZTLegend(key, &built, true);
  auto* item = new CZTLegendItem(legend, entry, &built);
  built.GetFreeObjList().AddTail(comment);
  built.GetFreeMPObjList().AddTail(legend);
  EXPECT_EQ(built.FindComment(note), comment);
  EXPECT_EQ(built.FindComment(key), nullptr);
  EXPECT_EQ(built.Find(note, false), comment);
  EXPECT_EQ(built.Find(key, false), legend);
  EXPECT_EQ(built.Find(entry, false), item);
  EXPECT_EQ(CZTChart::FindLegendItem(entry, nullptr), nullptr);
  EXPECT_EQ(built.Find(subChart, false), nullptr);
}

TEST_F(ChartRootTest, ListsOfBoxesFollowTheWalkFlags) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  CZTBoxList visible(false);
  EXPECT_TRUE(built.GetVisiblePositions(visible));
  EXPECT_EQ(visible.GetCount(), 4);  // top c v k
  CZTBoxList all(false);
  EXPECT_TRUE(built.GetVisibleAndHiddenPositions(all));
  EXPECT_EQ(all.GetCount(), 5);
  CZTBoxList hidden(false);
  built.GetHiddenBoxes(hidden);
  ASSERT_EQ(hidden.GetCount(), 1);
  EXPECT_EQ(NameOf(hidden.GetHead()), "h");
  EXPECT_TRUE(built.IsHiddenBoxes());
}

TEST_F(ChartRootTest, BuildingSetsTheScreenFactorsAndSizesFollowTheMargins) {
  CZTChart built(subChart);
  built.Init(nullptr, nullptr);
  const CSize dpi = CZTChart::GetDCResolution();
  EXPECT_EQ(built.GetABStoLPFactor(), CDSize(dpi.cx, dpi.cy));
  built.SetSize(CDSize(4.0, 3.0));
  built.SetPageMargins(CDRect(1.0, 0.5, 1.0, 0.5));
  built.SetViewMargin(CDSize(0.25, 0.25));
  EXPECT_EQ(built.GetOrigin(), CDPoint(-1.0, -0.5));
  EXPECT_EQ(built.GetSizeWithMargins(), CDSize(6.0, 4.0));
  EXPECT_EQ(built.GetSizeWithoutViewMargins(), CDSize(5.5, 3.5));
  EXPECT_EQ(built.GetBackgroundRect(), CDRect(-0.75, -0.25, 4.75, 3.25));
  EXPECT_EQ(built.GetDrawRect(), built.GetBackgroundRect());
  EXPECT_EQ(built.GetBackgroundOrigin(), CDPoint(-0.75, -0.25));
  EXPECT_EQ(built.GetHiMetricSize().cx, 13970);
  EXPECT_EQ(built.GetHiMetricSize().cy, 8890);
  CDRect wide(-1.0, 1.0, 9.0, 4.0);
  built.CorrectRect(wide);
  EXPECT_EQ(wide, CDRect(0.0, 1.0, 4.0, 3.0));
  EXPECT_EQ(built.GetPageCount(), 1);
}

TEST_F(ChartRootTest, TitleAndHeadersByNumber) {
  CZTChart built(subChart);
  EXPECT_EQ(built.GetTitle(0)->GetType(), eztTitle);
  EXPECT_EQ(built.GetTitle(6), built.GetHeader(5));
  EXPECT_EQ(built.GetTitle(6)->GetType(), eztHeader);
  EXPECT_EQ(built.GetTitle(7), nullptr);
  EXPECT_EQ(built.GetTitle(-1), nullptr);
  EXPECT_EQ(built.GetHeader(6), nullptr);
}

TEST_F(ChartRootTest, DrillSizeFollowsTheArrowStyle) {
  CZTChart built(subChart);
  EXPECT_EQ(built.GetDrillSize(), CDSize(0.25, 0.22));
  SetArrowStyle(2);
  EXPECT_EQ(built.GetDrillSize(), CDSize(0.4, 0.11));
  double width = 0, height = 0;
  built.DrillSize(width, height);
  EXPECT_EQ(width, 0.4);
  EXPECT_EQ(height, 0.11);
  SetArrowStyle(3);
  EXPECT_EQ(built.GetDrillSize(), CDSize());
  SetArrowStyle(2);
  CZTChartAttr excluded;
  excluded.excludeDrillSpaces = true;
  EXPECT_EQ(CZTChart(subChart, &excluded).GetDrillSize(), CDSize());
}

TEST_F(ChartRootTest, ProjectSettingsWithoutAProjectFallBack) {
  CZTChart none(nullptr);
  EXPECT_TRUE(none.IsShowSymbols());
  EXPECT_TRUE(none.IsShowComments());
  EXPECT_FALSE(none.IsShowHiddenBoxes());
  EXPECT_FALSE(none.IsShowHiddenLines());
  EXPECT_FALSE(none.IsShowPageLines());
  EXPECT_EQ(none.GetSingleLineWidth(), 1.0 / 72);
  EXPECT_EQ(CZTChart(subChart).GetSingleLineWidth(), 1.0 / 144);
}

TEST_F(ChartRootTest, ANameWithLineBreaksGetsBlanks) {
  project->ExecuteCommand(XCommand(u"North\r\nSouth\rEast\nWest", static_cast<vlx::XObj*>(subChart.get())));
  EXPECT_EQ(CZTChart(subChart).GetName(), CString(u"North South East West"));
  EXPECT_EQ(CZTChart(nullptr).GetName(), CString());
}

TEST_F(ChartRootTest, DrawingsBindToTheNearestPartOfAChartOrABox) {
  CZTChart built(subChart);
  built.SetSize(CDSize(9.0, 6.0));
  built.GetTitle(0)->SetSize(0.0, 1.0);
  struct Case {
    CDRect drawing;
    int binding;
  };
  // The band is the top inch; below it the chart's top third starts at 1 inch.
  for (const Case& test : {Case{{1.0, 0.2, 2.0, 0.5}, 0x00}, Case{{4.0, 1.5, 5.0, 2.0}, 0x11},
                           Case{{7.0, 3.0, 8.0, 3.5}, 0x22}, Case{{0.5, 5.0, 1.0, 5.5}, 0x30}})
    EXPECT_EQ(CZTChart::GetBinding(test.drawing, &built), test.binding) << test.drawing.left;

  built.Init(nullptr, nullptr);
  CZTBox* box = BoxOf(built, top);
  box->Extents(2.0, 2.0, 4.0, 3.0);
  EXPECT_EQ(CZTChart::GetBinding(CDRect(2.9, 1.0, 3.1, 1.5), box), 0);  // nearest the top centre
  EXPECT_EQ(CZTChart::GetBinding(CDRect(4.2, 2.3, 4.6, 2.7), box), 2);  // nearest the right middle
  EXPECT_EQ(CZTChart::GetBinding(CDRect(3.8, 3.2, 4.4, 3.6), box), 0x32);
  EXPECT_EQ(CZTChart::GetBinding(CDRect(1.0, 3.2, 1.5, 3.6), box), 0x30);
  CZTMargins margins(&built);
  EXPECT_EQ(CZTChart::GetBinding(CDRect(1.0, 1.0, 2.0, 2.0), &margins), 0);
}

// A style's font in points becomes a GDI font of negative pixel height, turned for the vertical
// directions.
TEST_F(ChartRootTest, ALogFontIsMadeReadyForItsDirection) {
  struct Case {
    LONG height;
    ELSTextDir direction;
    LONG escapement;
  };
  const LONG dpi = CZTChart::GetDCResolution().cy;
  for (const Case& c : {Case{10, TEXTDIR_HORIZONTAL, 0}, Case{-12, TEXTDIR_UPWARDS, 900}, Case{9, TEXTDIR_DOWNWARDS, 2700}}) {
    LOGFONTW font{};
    font.lfHeight = c.height;
    CZTChart::PrepareLogFont(font, c.direction);
    EXPECT_EQ(font.lfHeight, -std::abs(c.height) * dpi / 72) << c.height;
    EXPECT_EQ(font.lfEscapement, c.escapement) << c.height;
    EXPECT_EQ(font.lfOrientation, c.escapement) << c.height;
  }
}

TEST_F(ChartRootTest, ShadowRectanglesGoBothWays) {
  struct Case {
    int kind;
    CDRect shadow;
  };
  const CDRect box(1.0, 1.0, 3.0, 2.0);
  for (const Case& test : {Case{1, {1.1, 1.2, 3.1, 2.2}}, Case{3, {1.0, 1.0, 3.0, 2.2}}, Case{4, {0.9, 1.0, 3.1, 2.2}},
                           Case{5, {0.9, 0.8, 3.1, 2.2}}}) {
    CShadowStyle style;
    style.style = static_cast<decltype(style.style)>(test.kind);
    style.offsetHorizontal = 0.1;
    style.offsetVertical = 0.2;
    CDRect rect = box;
    EXPECT_TRUE(CZTChart::GetShadowRect(rect, style));
    EXPECT_NEAR(rect.left, test.shadow.left, 1e-9) << test.kind;
    EXPECT_NEAR(rect.top, test.shadow.top, 1e-9) << test.kind;
    EXPECT_NEAR(rect.right, test.shadow.right, 1e-9) << test.kind;
    EXPECT_NEAR(rect.bottom, test.shadow.bottom, 1e-9) << test.kind;
    if (test.kind == 1) {
      // The rectangle over box and shadow: the box is what is left without the offset.
      CDRect both(1.0, 1.0, 3.1, 2.2);
      EXPECT_TRUE(CZTChart::GetBoxRectFromShadowRect(both, style));
      EXPECT_NEAR(both.right, 3.0, 1e-9);
      EXPECT_NEAR(both.bottom, 2.0, 1e-9);
    } else {
      EXPECT_TRUE(CZTChart::GetBoxRectFromShadowRect(rect, style));
      EXPECT_NEAR(rect.left, box.left, 1e-9) << test.kind;
      EXPECT_NEAR(rect.bottom, box.bottom, 1e-9) << test.kind;
    }
  }
  CShadowStyle none;
  CDRect rect = box;
  EXPECT_FALSE(CZTChart::GetShadowRect(rect, none));
  EXPECT_FALSE(CZTChart::GetBoxRectFromShadowRect(rect, none));
  EXPECT_EQ(rect, box);
}

TEST_F(ChartRootTest, OptimisationListKeepsWholeEntriesOnly) {
  const LONGLONG id = subChart->GetKey64();
  EXPECT_FALSE(CZTChart::IsSubchartToOptimizeLayout(project, id));
  EXPECT_FALSE(CZTChart::RemoveSubchartFromOptimizeLayout(project, id));
  CZTChart::AddSubchartToOptimizeLayout(project, id);
  CZTChart::AddSubchartToOptimizeLayout(project, id);
  XVariant stored;
  ASSERT_TRUE(project->GetParameterValue(1179, -1, stored));
  EXPECT_EQ(stored.GetLength(), 8u);
  EXPECT_TRUE(CZTChart(subChart).IsSubchartToOptimizeLayout());
  EXPECT_TRUE(CZTChart(subChart).RemoveSubchartFromOptimizeLayout());
  EXPECT_FALSE(CZTChart::IsSubchartToOptimizeLayout(project, id));

  // A damaged block: the id sits in the 4 bytes past the last whole entry.
  BYTE damaged[12] = {};
  std::memcpy(damaged + 4, &id, 8);
  XVariant value;
  value.SetBytes(12, damaged);
  project->SetParameterValue(1179, -1, value);
  EXPECT_FALSE(CZTChart::IsSubchartToOptimizeLayout(project, id));
  EXPECT_FALSE(CZTChart::IsSubchartToOptimizeLayout(nullptr, id));
}

}  // namespace
