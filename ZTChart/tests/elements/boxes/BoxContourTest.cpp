// What the boxes of a real project answer the layout makers through their contour: places and
// flags the makers write, drill labels, connector points on shapes, free form, locks, hidden
// boxes, automatic sizes and spacing.
#include <functional>
#include <iterator>
#include <vector>

#include "tests/support/ElementFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/layout/BranchStyle.h"
#include "vlx/XIterator.h"

using namespace elements;

namespace {

class BoxContourTest : public ElementTest {
protected:
  // top over a and b; a has an assistant.
  BoxContourTest() {
    top = Add(root, "top");
    a = Add(top, "a");
    b = Add(top, "b");
    assistant = Add(a, "asst", 3);
  }
  std::unique_ptr<CZTChart> Build() {
    auto built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    return built;
  }
  void SetChartStyle(LONG members, CChartStyle::DrillLabelType label, BYTE right) {
    SetStyle<CChartStyle>(chart.get(), XP_CHART, members, [&](CChartStyle& style) {
      style.drillLabel = label;
      style.labelRight = right;
    });
  }
  void SetShape(XChPosition* box, EBoxShape shape) {
    SetStyle<CBoxStyle>(box, XP_BOX, CBoxStyle::M_SHAPE, [&](CBoxStyle& style) { style.shape = shape; });
  }
  void SetBoxDisplacement(XChPosition* box, double x, double y) {
    SetStyle<CPosLayout>(box, XP_POS_LAYOUT, CPosLayout::M_BOX_DISPLACEMENT,
                         [&](CPosLayout& layout) { layout.boxDisplacement = {x, y}; });
  }
  XChPosition* top = nullptr;
  XChPosition* a = nullptr;
  XChPosition* b = nullptr;
  XChPosition* assistant = nullptr;
};

TEST_F(BoxContourTest, PlacingABoxKeepsItsSizeAndAGroupKeepsNone) {
  auto built = Build();
  CZTBox* box = BoxOf(*built, a);
  CZTGroupBox* group = box->GetChildList().GetHead();
  ASSERT_TRUE(group && group->IsGroup());
  struct Case {
    CZTGroupBox* node;
    CDSize size;
    CDRect extents;
  };
  for (const Case& test : {Case{box, CDSize(3, 4), CDRect(1, 2, 4, 6)}, Case{group, CDSize(0, 0), CDRect(1, 2, 1, 2)}}) {
    test.node->Extents(1, 2, 4, 6);
    double w = -1, h = -1;
    test.node->AdjustedSize(w, h);
    EXPECT_EQ(test.node->GetPosition(), CDPoint(1, 2));
    EXPECT_EQ(CDSize(w, h), test.size);
    EXPECT_EQ(ExtentsOf(*test.node, false), test.extents);
    double l = 0, t = 0, r = 0, bottom = 0;
    test.node->Border(l, t, r, bottom);
    EXPECT_EQ(CDRect(l, t, r, bottom), test.extents);  // no fields above or below
  }
  box->ChildExtents(0, 0, 9, 9);
  EXPECT_EQ(ExtentsOf(*box, true), CDRect(0, 0, 9, 9));
}

TEST_F(BoxContourTest, FieldSidesExcludeEachOther) {
  CZTBox box(nullptr, nullptr, nullptr, 1);
  struct Step {
    bool right;
    bool on;
    DWORD sides;
  };
  for (const Step& step : {Step{false, true, 0x1}, Step{true, true, 0x2}, Step{true, false, 0x0}, Step{false, true, 0x1},
                           Step{false, false, 0x0}}) {
    if (step.right)
      box.FieldsAreRight(step.on);
    else
      box.FieldsAreLeft(step.on);
    EXPECT_EQ(box.GetLayoutFlags() & 0x3u, step.sides) << step.right << step.on;
  }
}

TEST_F(BoxContourTest, ADrillLabelFollowsTheChartStyle) {
  struct Case {
    CChartStyle::DrillLabelType label;
    BYTE right;
    bool shown;
    int placement;
  };
  for (const Case& test : {Case{CChartStyle::DRILL_NONE, 1, false, -7}, Case{CChartStyle::DRILL_NAME, 1, true, 1},
                           Case{CChartStyle::DRILL_NUMBER, 0, true, 0}, Case{CChartStyle::DRILL_NAME_NUMBER, 0, true, 2},
                           Case{CChartStyle::DRILL_NUMBER_NAME, 1, true, 2}}) {
    SetChartStyle(CChartStyle::M_DRILL_LABEL | CChartStyle::M_LABEL_RIGHT, test.label, test.right);
    auto built = Build();
    CZTBox* box = BoxOf(*built, a);
    box->SetDrillLabelHeight(0.3);
    double height = -7;
    int placement = -7;
    EXPECT_EQ(box->IsDrillLabel(height, placement), test.shown) << test.label;
    EXPECT_EQ(placement, test.placement) << test.label;
    EXPECT_EQ(height, test.shown ? 0.3 : -7) << test.label;
    EXPECT_FALSE(BoxOf(*built, assistant)->GetParent()->IsDrillLabel(height, placement));  // a group
  }
}

TEST_F(BoxContourTest, ConnectorsMeetTheShapeOfTheBox) {
  SetShape(b, SHAPE_TRIANGLE);
  auto built = Build();
  struct Case {
    XChPosition* position;
    double x1, x2, y1, y2;
  };
  // A box 4 wide and 2 high; a line across at half height, and one down at a quarter width.
  for (const Case& test : {Case{a, 0, 4, 0, 2}, Case{b, 1, 3, 1, 2}}) {
    CZTBox* box = BoxOf(*built, test.position);
    double x1 = 0, x2 = 4, y1 = 0, y2 = 2;
    box->HConnectPoints(2, 1, x1, x2);
    box->VConnectPoints(4, 1, y1, y2);
    EXPECT_DOUBLE_EQ(x1, test.x1);
    EXPECT_DOUBLE_EQ(x2, test.x2);
    EXPECT_DOUBLE_EQ(y1, test.y1);
    EXPECT_DOUBLE_EQ(y2, test.y2);
  }
}

TEST_F(BoxContourTest, AFreeFormBoxDropsItsOwnDisplacementButKeepsItsBranchs) {
  SetBoxDisplacement(a, 0.5, 0.25);
  SetBoxDisplacement(b, 0.5, 0.25);
  SetLayoutFlags(b, CPosLayout::M_FREE_FORM, CPosLayout::F_FREE_FORM);
  SetStyle<CBranchLayout>(b, XP_BRANCH_LAYOUT, CBranchLayout::M_DISPLACEMENT,
                          [](CBranchLayout& layout) { layout.displacement = {0.125, 0.0625}; });
  auto built = Build();
  struct Case {
    XChPosition* position;
    bool freeForm;
    double own;
  };
  for (const Case& test : {Case{a, false, 0.5}, Case{b, true, 0.0}}) {
    CZTBox* box = BoxOf(*built, test.position);
    int flags = -1;
    EXPECT_EQ(box->IsFreeForm(flags), test.freeForm);
    EXPECT_EQ(flags, test.freeForm ? 0 : -1);
    EXPECT_EQ(box->IsFreeFormElement(), test.freeForm);
    EXPECT_EQ(box->IsFreeFormOrChild(), test.freeForm);
    double space[9];
    box->EmployeeSpace(space);
    EXPECT_EQ(space[5], test.own);
    EXPECT_EQ(space[6], test.own / 2);
  }
  double space[9];
  BoxOf(*built, b)->EmployeeSpace(space);
  EXPECT_EQ(space[7], 0.125);
  EXPECT_EQ(space[8], 0.0625);
  // Below a free-form box every node counts as in free form.
  SetLayoutFlags(a, CPosLayout::M_FREE_FORM, CPosLayout::F_FREE_FORM);
  built = Build();
  EXPECT_TRUE(BoxOf(*built, assistant)->IsFreeFormOrChild());
  EXPECT_FALSE(BoxOf(*built, assistant)->IsFreeFormElement());
}

// The layouts keep that a box and a branch were not displaced: a chart told of a change lays
// them out as a chart made afresh does.
TEST_F(BoxContourTest, ADisplacementSetAfterALayoutMovesTheBoxesOnceTheChartIsTold) {
  auto built = Build();
  const auto rects = [&](CZTChart& chart) {
    std::vector<CDRect> out;
    for (XChPosition* position : {top, a, b, assistant}) out.push_back(BoxOf(chart, position)->GetRect(false));
    return out;
  };
  const auto tell = [&](XChPosition* changedBox) {
    CViewUpdateInfo notice;
    XPtr<CStdListIterator> changed(new CStdListIterator);
    changed->emplace_back(changedBox);
    notice.GetInitInfo().SetChangedPositions(changed.get());
    notice.GetLayoutInfo().SetLayoutKind(CLayoutInfo::kBoxes);
    built->Reconstruct(notice);
  };
  const std::function<void()> edits[] = {
      [&] { SetBoxDisplacement(b, 0.5, 0.25); },
      [&] {
        SetStyle<CBranchLayout>(top, XP_BRANCH_LAYOUT, CBranchLayout::M_DISPLACEMENT,
                                [](CBranchLayout& layout) { layout.displacement = {0.75, 0.375}; });
      }};
  XChPosition* const edited[] = {b, top};
  std::vector<CDRect> before = rects(*built);
  for (size_t edit = 0; edit < std::size(edits); ++edit) {
    edits[edit]();
    tell(edited[edit]);
    auto fresh = Build();
    const std::vector<CDRect> told = rects(*built), expected = rects(*fresh);
    EXPECT_NE(expected, before) << edit;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(told[i].left, expected[i].left, 1e-9) << edit << " " << i;
      EXPECT_NEAR(told[i].top, expected[i].top, 1e-9) << edit << " " << i;
      EXPECT_NEAR(told[i].right, expected[i].right, 1e-9) << edit << " " << i;
      EXPECT_NEAR(told[i].bottom, expected[i].bottom, 1e-9) << edit << " " << i;
    }
    before = expected;
  }
}

TEST_F(BoxContourTest, OnlyALockedBoxIsLocked) {
  SetLayoutFlags(a, CPosLayout::M_LOCKED, CPosLayout::F_LOCKED);
  auto built = Build();
  EXPECT_TRUE(BoxOf(*built, a)->IsLockedBox());
  EXPECT_FALSE(BoxOf(*built, b)->IsLockedBox());
  EXPECT_FALSE(BoxOf(*built, a)->GetChildList().GetHead()->IsLockedBox());
  EXPECT_FALSE(CZTBox(nullptr, nullptr, nullptr, 1).IsLockedBox());
}

TEST_F(BoxContourTest, AHiddenBoxIsShownWhileEditedOrWhenTheProjectShowsHiddenBoxes) {
  Hide(a);
  auto built = Build();
  CZTBox* box = BoxOf(*built, a);
  EXPECT_TRUE(box->IsHiddenBox());
  box->SetEditMode(true);
  EXPECT_FALSE(box->IsHiddenBox());
  box->SetEditMode(false);
  SetStyle<CProjectStyle>(static_cast<XProject*>(project.get()), XP_PROJECT, CProjectStyle::M_SHOW_HIDDEN_BOXES,
                          [](CProjectStyle& style) { style.showHiddenBoxes = 1; });
  EXPECT_FALSE(box->IsHiddenBox());
}

TEST_F(BoxContourTest, ResetTakesTheAutomaticSizesFromThePositionAndForgetsTheLayout) {
  SetLayoutFlags(a, CPosLayout::M_AUTO_WIDTH | CPosLayout::M_AUTO_HEIGHT, CPosLayout::F_AUTO_WIDTH);
  auto built = Build();
  CZTBox* box = BoxOf(*built, a);
  box->LayoutReset();
  EXPECT_TRUE(box->IsAutoWidth());
  EXPECT_FALSE(box->IsAutoHeight());
  box->ClearAutoWidth();
  box->ClearAutoHeight();
  box->BoxFilled(false);
  box->BoxBorder(0);
  box->GroupBorder(2);
  box->LayoutStyle(nsLayout::ebsAdvanced);
  box->Displacement(0.5, 0.25);
  box->GetParent()->DemoteLevel(3L);
  EXPECT_EQ(box->GetParent()->GroupDemote(), 3);
  EXPECT_EQ(box->GetLayoutFlags(), 0xC0u);
  EXPECT_FALSE(box->IsAutoWidth());
  box->LayoutReset();
  box->GetParent()->LayoutReset();
  EXPECT_EQ(box->GetLayoutFlags(), CZTGroupBox::kFilled | CZTGroupBox::kLayoutAutoWidth);
  EXPECT_EQ(box->GetBoxBorder(), 1);
  EXPECT_EQ(box->GetGroupBorder(), 0);
  EXPECT_EQ(box->GetLayoutStyle(), nsLayout::ebsTree);
  EXPECT_EQ(box->GetDisplacement(), CDPoint());
  EXPECT_EQ(box->GetParent()->GroupDemote(), 0);
}

}  // namespace

#include "tests/support/BoxContentFixture.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"

namespace {

// The answers that come from a box's content and drawing style, on a box laid out from a real
// box-content layout: a name above a title.
class BoxContentContourTest : public BoxContentTest {
protected:
  BoxContentContourTest() : layout(MakeLayout(2, 1)), name(NewField(u"Name")), title(NewField(u"Title")) {
    Place(layout.get(), 0, 0, name);
    Place(layout.get(), 1, 0, title);
    SetValue(person, name, u"Ann Lee");
    SetValue(person, title, u"Head of Operations");
    UseLayout();
  }
  // The position shows its content through the layout as it stands now.
  void UseLayout() {
    SetStyle<CL6PosStyle>(person, XP_L6_POS, CL6PosStyle::M_LAYOUT,
                          [&](CL6PosStyle& style) { style.layout = XPtr<vlx::XObj>(layout.get()); });
  }
  // The box sized from its content, as the chart layout sizes it.
  CZTBox* Sized() {
    CZTBox* box = Built(person);
    CLayoutInfo request(CLayoutInfo::kBoxes);
    box->Layout(&request);
    return box;
  }
  void SetBorder(XChPosition* box, EBorderStyle border) {
    SetStyle<CBoxStyle>(box, XP_BOX, CBoxStyle::M_STYLE, [&](CBoxStyle& style) { style.style = border; });
  }
  XPtr<vlxl6::ILSBoxLayout> layout;
  LONG name;
  LONG title;
};

TEST_F(BoxContentContourTest, FieldLinesAreMeasuredFromTheTopOfTheBoxWhereverItStands) {
  CZTBox* box = Sized();
  ASSERT_TRUE(box && box->GetBoxLayoutInfo());
  double w = 0, h = 0;
  box->AdjustedSize(w, h);
  double first[2] = {-1, -1};
  for (const CDPoint& at : {CDPoint(0, 0), CDPoint(5, 7)}) {
    box->Extents(at.x, at.y, at.x + w, at.y + h);
    double top = -1, bottom = -1;
    box->TopFieldYPos(top);
    box->BtmFieldYPos(bottom);
    EXPECT_GT(top, 0.0);
    EXPECT_LT(top, h / 2);  // the name in the upper row
    EXPECT_GT(bottom, h / 2);
    EXPECT_LT(bottom, h);
    if (first[0] < 0) first[0] = top, first[1] = bottom;
    EXPECT_NEAR(top, first[0], 1e-9);
    EXPECT_NEAR(bottom, first[1], 1e-9);
  }
  // Without content both lines lie in the middle of the border.
  CZTBox bare(nullptr, nullptr, nullptr, 1);
  bare.Extents(1, 1, 3, 2);
  double top = -1, bottom = -1;
  bare.TopFieldYPos(top);
  bare.BtmFieldYPos(bottom);
  EXPECT_EQ(top, 0.5);
  EXPECT_EQ(bottom, 0.5);
}

TEST_F(BoxContentContourTest, ALineMayLeaveBelowAFieldOnlyWithNothingBelowTheBox) {
  // The second side is the right half of the rows below the grid.
  struct Case {
    const char* what;
    bool field;
    bool emptyLeft;
  };
  for (const Case& test : {Case{"nothing below", true, false}, Case{"the right half below filled", false, true}}) {
    if (!test.field) {
      ASSERT_TRUE(layout->InsertRow(0, -2));
      Place(layout.get(), 0, -1, name);
      UseLayout();
    }
    CZTBox* box = Sized();
    ASSERT_TRUE(box && box->GetBoxLayoutInfo()) << test.what;
    for (bool second : {false, true}) {
      double offset = -1;
      EXPECT_EQ(box->IsBelowField(second, offset), test.field) << test.what;
      EXPECT_EQ(offset > 0.0, test.emptyLeft && !second) << test.what << second;
      EXPECT_EQ(offset, box->GetBelowExtraDisplacement(second)) << test.what;
      EXPECT_TRUE(box->IsAboveField(second, offset)) << test.what;
      EXPECT_EQ(offset, 0.0);
    }
  }
}

TEST_F(BoxContentContourTest, AGrownBoxKeepsItsNewSizeAndLaysItsContentOutInIt) {
  CZTBox* box = Sized();
  double w = 0, h = 0;
  box->AdjustedSize(w, h);
  box->Extents(0, 0, w, h);
  box->GrowWidth(w + 1);
  double grownW = 0, grownH = 0;
  box->AdjustedSize(grownW, grownH);
  EXPECT_DOUBLE_EQ(grownW, w + 1);
  EXPECT_NEAR(grownH, h, 1e-9);
  EXPECT_NEAR(box->GetBoxLayoutInfo()->GetGivenWidth(), box->GetInnerRect().Width(), 1e-9);
  box->GrowHeight(h + 1);
  box->AdjustedSize(grownW, grownH);
  EXPECT_NEAR(grownH, h + 1, 1e-9);
  double l = 0, t = 0, r = 0, b = 0;
  box->Border(l, t, r, b);
  EXPECT_NEAR(r - l, w + 1, 1e-9);
  EXPECT_NEAR(b - t, h + 1, 1e-9);
}

TEST_F(BoxContentContourTest, BordersComeFromTheDrawingStyleOfTheBoxOrOfItsFrame) {
  XChPosition* assistant = Add(person, "asst", 3);
  SetBorder(person, BORDER_SINGLE_SINGLE);
  SetBorder(assistant, BORDER_DOUBLE);
  CZTBox* box = Built(person);
  CZTGroupBox* group = BoxOf(*built, assistant)->GetParent();
  ASSERT_TRUE(group->IsGroup());
  struct Case {
    const char* what;
    CZTGroupBox* node;
    bool frame;
    int groupBorder;
    int style;
    double points;
  };
  for (const Case& test : {Case{"box", box, false, 0, BORDER_SINGLE_SINGLE, 4},
                           Case{"frame of the box above", group, true, 1, BORDER_SINGLE_SINGLE, 4},
                           Case{"frame of the first box", group, true, 2, BORDER_DOUBLE, 2}}) {
    test.node->GroupBorder(test.groupBorder);
    int style = -1;
    double width = -1;
    test.node->BorderStyle(style, test.frame);
    test.node->BorderWidth(width, test.frame);
    EXPECT_EQ(style, test.style) << test.what;
    EXPECT_DOUBLE_EQ(width, test.points / 72) << test.what;
  }
  box->BoxBorder(0);  // the layout takes the border away
  int style = -1;
  double width = -1;
  box->BorderStyle(style, false);
  box->BorderWidth(width, false);
  EXPECT_EQ(style, 0);
  EXPECT_EQ(width, 0.0);
}

}  // namespace
