// Sizing the boxes of a real project before the makers place them: one box from its content,
// and the passes over the tree that harmonise peer columns and the sizes of a level.
#include "tests/support/BoxContentFixture.h"

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "elements/content/CItemLooks.h"
#include "vlx/XIterator.h"

using namespace elements;

namespace {

class BoxSizingTest : public BoxContentTest {
protected:
  BoxSizingTest() {
    name = NewField(u"Name");
    layout = MakeLayout(1, 1);
    Place(layout.get(), 0, 0, name);
    request.SetLSBoxLayout(layout.get());
  }
  void AutoSize(XChPosition* box) {
    PosLayout(box, CPosLayout::M_AUTO_WIDTH | CPosLayout::M_AUTO_HEIGHT, CPosLayout::F_AUTO_WIDTH | CPosLayout::F_AUTO_HEIGHT);
  }
  // Builds the chart and resets every node for a layout, as the chart layout does first.
  void Build() {
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    built->ForEachBox([](CZTGroupBox* node, void*) { node->LayoutReset(); }, kWalkHidden | kWalkCollapsed, nullptr);
  }
  // The passes in the order the chart layout runs them.
  void Size() {
    CZTGroupBox* top = built->GetRootGroupBox();
    int deepest = 0;
    top->CountChildsBox(deepest, true, 0);
    request.InitAdjustedInfo(deepest);
    // The peer-column pass only follows a sizing that met peer columns.
    if (top->CalcChildrenSizes(&request)) top->PeerColumnSize(&request);
    top->AutoAdjustSize(&request, false);
    top->AutoAdjustSize(&request, true);
  }
  CZTBox* Box(XChPosition* position) { return BoxOf(*built, position); }

  LONG name = -1;
  XPtr<vlxl6::ILSBoxLayout> layout;
  CLayoutInfo request{CLayoutInfo::kBoxWidths};
};

TEST_F(BoxSizingTest, ALayoutAtTheSameWidthIsReusedAndAnotherWidthKeepsTheOldAsSecond) {
  SetValue(person, name, u"Anna Smith");
  Build();
  CZTBox* box = Box(person);
  request.SetClearBoxElements(false);
  auto layOut = [&](double width) {
    CDSize size(width, 0.0);
    box->FieldsLayout(&request, size, nullptr);
    return box->GetBoxLayoutInfo();
  };
  // The box was laid out once as the chart was built, in its project's default layout.
  CZTBoxLayoutInfo* first = box->GetBoxLayoutInfo();
  ASSERT_TRUE(first);
  const double built = first->GetGivenWidth();
  EXPECT_EQ(layOut(built), first);
  EXPECT_EQ(layOut(built + 1e-7), first);
  CZTBoxLayoutInfo* second = layOut(built + 1.0);
  EXPECT_NE(second, first);
  EXPECT_DOUBLE_EQ(second->GetGivenWidth(), built + 1.0);
  EXPECT_EQ(layOut(built), first);  // kept as the second
  EXPECT_EQ(layOut(built + 1.0), second);
}

// A layout takes the sizes that unchanged boxes measured before, even of their level's widened
// width; the chart's notice of a changed box measures that box again, and the chart then lays out
// as one built afresh.
TEST_F(BoxSizingTest, BoxesKeepWhatTheyMeasuredUntilTheChartIsToldTheirContentChanged) {
  std::vector<XChPosition*> level2;
  for (const WCHAR* value : {u"Short", u"A considerably longer value"}) {
    level2.push_back(Add(person, "sibling"));
    SetValue(level2.back(), name, value);
    AutoSize(level2.back());
  }
  built = std::make_unique<CZTChart>(subChart);
  built->Init(nullptr, nullptr);
  const auto layOut = [&](CZTChart& chart) {
    CLayoutInfo full(CLayoutInfo::kBoxes);
    full.SetLSBoxLayout(layout.get());
    chart.Layout(&full);
  };
  layOut(*built);
  const double narrow = Box(level2[0])->GetBoxLayoutInfo()->GetSize().cx;
  const CDRect wide = Box(level2[1])->GetRect(false);

  SetValue(level2[0], name, u"Now the longest value of all the boxes");
  layOut(*built);
  EXPECT_DOUBLE_EQ(Box(level2[0])->GetBoxLayoutInfo()->GetSize().cx, narrow);  // not told: not measured
  EXPECT_EQ(Box(level2[1])->GetRect(false), wide);

  CViewUpdateInfo notice;
  XPtr<CStdListIterator> changed(new CStdListIterator);
  changed->emplace_back(level2[0]);
  notice.GetInitInfo().SetChangedPositions(changed.get());
  notice.GetLayoutInfo().SetLayoutKind(CLayoutInfo::kBoxes);
  notice.GetLayoutInfo().SetLSBoxLayout(layout.get());
  built->Reconstruct(notice);
  EXPECT_GT(Box(level2[0])->GetBoxLayoutInfo()->GetSize().cx, narrow);
  CZTChart fresh(subChart);
  fresh.Init(nullptr, nullptr);
  layOut(fresh);
  for (XChPosition* position : {person, level2[0], level2[1]}) {
    const CDRect ours = Box(position)->GetRect(false), theirs = BoxOf(fresh, position)->GetRect(false);
    for (auto [a, b] : {std::pair{ours.left, theirs.left}, std::pair{ours.top, theirs.top},
                        std::pair{ours.right, theirs.right}, std::pair{ours.bottom, theirs.bottom}})
      EXPECT_NEAR(a, b, 1e-9);
  }
}

// A border on the box's edge takes room from the margin in every pass, a pass that takes the
// measure it kept included.
TEST_F(BoxSizingTest, ACellBorderOnTheBoxEdgeKeepsItsRoomWhenLaidOutAgain) {
  SetValue(person, name, u"Anna Smith");
  layout = MakeLayout(1, 1);
  CBoxStyle side(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
  side.style = BORDER_QUAD;
  side.lineColor = 0xFF;
  Place(layout.get(), 0, 0, name)->SetEdgeStyle(1, side);
  built = std::make_unique<CZTChart>(subChart);
  built->Init(nullptr, nullptr);
  CLayoutInfo full(CLayoutInfo::kBoxes);
  full.SetLSBoxLayout(layout.get());
  built->Layout(&full);
  ASSERT_TRUE(Box(person)->HasCellBorder());
  const CDRect margins = Box(person)->GetMargins(), rect = Box(person)->GetRect(false);
  built->Layout(&full);
  EXPECT_TRUE(Box(person)->HasCellBorder());
  EXPECT_EQ(Box(person)->GetMargins(), margins);
  EXPECT_EQ(Box(person)->GetRect(false), rect);
}

// The position's own layout gives the margins; a border on the box's edge widens the box's
// margin only, so that the next layout starts from the layout's margins again and widens alike.
TEST_F(BoxSizingTest, ACellBorderWidensTheMarginOfThePositionsLayoutOnlyForTheBox) {
  SetValue(person, name, u"Anna Smith");
  layout = MakeLayout(1, 1);
  CL6BoxLayoutStyle margins(CL6BoxLayoutStyle::M_LEFT_MARGIN | CL6BoxLayoutStyle::M_TOP_MARGIN |
                            CL6BoxLayoutStyle::M_RIGHT_MARGIN | CL6BoxLayoutStyle::M_BOTTOM_MARGIN);
  margins.margins = {0.0, 0.2, 0.4, 0.1};
  ASSERT_TRUE(layout->SetStyle(&margins));
  CBoxStyle side(CBoxStyle::M_STYLE | CBoxStyle::M_LINE_COLOR | CBoxStyle::M_LINE_STYLE);
  side.style = BORDER_QUAD;
  side.lineColor = 0xFF;
  Place(layout.get(), 0, 0, name)->SetEdgeStyle(1, side);
  SetStyle<CL6PosStyle>(person, XP_L6_POS, CL6PosStyle::M_LAYOUT,
                        [&](CL6PosStyle& style) { style.layout = XPtr<vlx::XObj>(layout.get()); });
  built = std::make_unique<CZTChart>(subChart);
  built->Init(nullptr, nullptr);
  CLayoutInfo full(CLayoutInfo::kBoxes);
  built->Layout(&full);
  CZTBox* box = Box(person);
  ASSERT_TRUE(box->HasCellBorder());
  const CDRect widened = box->GetMargins(), rect = box->GetRect(false);
  EXPECT_GT(widened.left, 0.0);
  EXPECT_EQ(widened.top, 0.2);
  EXPECT_EQ(box->GetDefMargins(), widened);
  for (bool inputChanged : {false, true}) {
    if (inputChanged) built->GetLayoutCache().ForgetLayoutInput();
    built->Layout(&full);
    EXPECT_EQ(box->GetMargins(), widened);
    EXPECT_EQ(box->GetRect(false), rect);
  }
}

TEST_F(BoxSizingTest, AControlStringKeepsRoomBelowAndBesideIt) {
  Add(person, "child");
  layout = MakeLayout(1, 1);  // nothing to show
  request.SetLSBoxLayout(layout.get());
  PosLayout(person, CPosLayout::M_MIN_SIZE, 0, {0.0, 0.0});
  Build();
  CZTBox* box = Box(person);
  box->Layout(&request);
  const double symbol = box->GetControlStringSize(false);
  ASSERT_GT(symbol, 0.0);
  EXPECT_NEAR(box->GetInnerSize().cx, 2.5 * symbol, 1e-9);
  EXPECT_NEAR(box->GetInnerSize().cy, box->GetBoxLayoutInfo()->GetSize().cy + symbol, 1e-9);
}

TEST_F(BoxSizingTest, AFixedSizeBoxKeepsItsWidthWhateverItsContent) {
  SetValue(person, name, u"A name long enough to need far more than two inches of width");
  for (bool fixed : {false, true}) {
    PosLayout(person, CPosLayout::M_FIXED_SIZE | CPosLayout::M_MIN_SIZE | CPosLayout::M_AUTO_WIDTH,
              fixed ? CPosLayout::F_FIXED_SIZE : 0, {2.0, 0.5});
    Build();
    CZTBox* box = Box(person);
    box->Layout(&request);
    EXPECT_EQ(box->IsFixedSize(), fixed);
    ASSERT_GT(box->GetBoxLayoutInfo()->GetSize().cx, 3.0);
    if (fixed) EXPECT_DOUBLE_EQ(box->GetInnerSize().cx, 2.0);
    else EXPECT_GT(box->GetInnerSize().cx, 3.0);
    EXPECT_GT(box->GetAdjustedSize().cx, box->GetInnerSize().cx);  // the margins and the border
  }
}

TEST_F(BoxSizingTest, PeerColumnsTakeTheWidthOfTheWidestSibling) {
  WidthMode(layout.get(), 1);
  std::vector<XChPosition*> siblings;
  for (const WCHAR* value : {u"Short", u"A considerably longer value", u"Medium value"}) {
    siblings.push_back(Add(person, "sibling"));
    SetValue(siblings.back(), name, value);
  }
  Build();
  Size();
  double widest = 0.0;
  for (XChPosition* sibling : siblings) widest = std::max(widest, Box(sibling)->GetBoxLayoutInfo()->GetColumnWidth(0));
  for (XChPosition* sibling : siblings) {
    CZTBoxLayoutInfo* content = Box(sibling)->GetBoxLayoutInfo();
    EXPECT_TRUE(content->GetIsPeerColWidth());
    EXPECT_NEAR(content->GetColumnWidth(0), widest, 1e-9);
  }
}

TEST_F(BoxSizingTest, AutomaticSizesBecomeTheSizesOfTheirLevel) {
  std::vector<XChPosition*> level2;
  for (const WCHAR* value : {u"Short", u"A considerably longer value"}) {
    level2.push_back(Add(person, "sibling"));
    SetValue(level2.back(), name, value);
    SetStyle<CL6PosStyle>(level2.back(), XP_L6_POS, CL6PosStyle::M_LAYOUT,
                          [&](CL6PosStyle& style) { style.layout = XPtr<vlx::XObj>(layout.get()); });
    AutoSize(level2.back());
  }
  Build();
  Size();
  const CDSize a = Box(level2[0])->GetAdjustedSize(), b = Box(level2[1])->GetAdjustedSize();
  EXPECT_DOUBLE_EQ(a.cx, b.cx);
  EXPECT_NEAR(a.cy, b.cy, 1e-9);  // the narrower box's height went through its inner rect and back
  EXPECT_DOUBLE_EQ(request.GetLevelWidth(1), b.cx);
  // The narrower box was laid out again in its new width.
  EXPECT_NEAR(Box(level2[0])->GetBoxLayoutInfo()->GetGivenWidth(), Box(level2[0])->GetInnerRect().Width(), 1e-9);
}

TEST_F(BoxSizingTest, ALowerBoxIsCentredInTheHeightOfItsLevel) {
  XChPosition* low = Add(person, "low");
  XChPosition* parent = Add(person, "parent");
  Add(parent, "grandchild");
  AutoSize(low);
  struct Case {
    bool levelShowsControlString;
    double offset;
  };
  Build();
  CZTBox* box = Box(low);
  box->Layout(&request);
  const double symbol = box->GetControlStringSize(true);
  for (const Case& c : {Case{false, 0.25}, Case{true, (0.5 - symbol) / 2}}) {
    request.InitAdjustedInfo(2);
    if (c.levelShowsControlString) request.SetBoxSize(Box(parent));
    request.RaiseLevelHeight(1, 1.5);
    box->SetAdjustedSize(2.0, 1.0);
    built->GetRootGroupBox()->AutoAdjustSize(&request, true);
    EXPECT_NEAR(box->GetBoxLayoutInfo()->GetContentOffset(), c.offset, 1e-9) << c.levelShowsControlString;
    EXPECT_DOUBLE_EQ(box->GetAdjustedSize().cy, 1.5);
  }
  // A box as high as its level keeps its content at the top.
  built->GetRootGroupBox()->AutoAdjustSize(&request, true);
  EXPECT_EQ(box->GetBoxLayoutInfo()->GetContentOffset(), 0.0);
}

// The boxes show the request's layout as their own, and the first layout reads its margins from it.
TEST_F(BoxSizingTest, TheFirstLayoutTakesTheMarginsOfTheRequestedLayout) {
  CL6BoxLayoutStyle margins(CL6BoxLayoutStyle::M_LEFT_MARGIN | CL6BoxLayoutStyle::M_TOP_MARGIN |
                            CL6BoxLayoutStyle::M_RIGHT_MARGIN | CL6BoxLayoutStyle::M_BOTTOM_MARGIN);
  margins.margins = {0.3, 0.2, 0.4, 0.1};
  ASSERT_TRUE(layout->SetStyle(&margins));
  std::vector<XChPosition*> level2;
  for (const WCHAR* value : {u"Short", u"A considerably longer value"}) {
    level2.push_back(Add(person, "sibling"));
    SetValue(level2.back(), name, value);
    SetStyle<CL6PosStyle>(level2.back(), XP_L6_POS, CL6PosStyle::M_LAYOUT,
                          [&](CL6PosStyle& style) { style.layout = XPtr<vlx::XObj>(layout.get()); });
    AutoSize(level2.back());
  }
  Build();
  auto sizes = [&] {
    Size();
    std::vector<CDSize> adjusted;
    for (XChPosition* box : level2) adjusted.push_back(Box(box)->GetAdjustedSize());
    return adjusted;
  };
  const std::vector<CDSize> first = sizes();
  EXPECT_EQ(Box(level2[1])->GetMargins(), CDRect(0.3, 0.2, 0.4, 0.1));
  const CDSize content = Box(level2[1])->GetBoxLayoutInfo()->GetSize();
  EXPECT_GE(first[1].cx, content.cx + 0.7 - 1e-9);
  EXPECT_EQ(sizes(), first);
}

// A sizing pass reads a layout's style once for all its boxes, for each set of members apart;
// outside a pass, and in the next one, the layout answers afresh.
TEST_F(BoxSizingTest, ALayoutsStyleIsKeptForOnePassOnly) {
  constexpr LONG kLeft = CL6BoxLayoutStyle::M_LEFT_MARGIN;
  const auto setLeft = [&](double left) {
    CL6BoxLayoutStyle style(kLeft);
    style.margins.left = left;
    ASSERT_TRUE(layout->SetStyle(&style));
  };
  const auto left = [&] {
    const CL6BoxLayoutStyle* style = CItemLooks::LayoutStyle(layout.get(), kLeft);
    EXPECT_TRUE(style);
    return style ? style->margins.left : 0.0;
  };
  const auto columnMode = [&] {
    const CL6BoxLayoutStyle* style = CItemLooks::LayoutStyle(layout.get(), CL6BoxLayoutStyle::M_COLUMNS);
    EXPECT_TRUE(style);
    return style ? style->columnMode : -1;
  };
  setLeft(0.3);
  WidthMode(layout.get(), 2);
  {
    const CItemLooks::CScope pass;
    EXPECT_EQ(left(), 0.3);
    EXPECT_EQ(columnMode(), 2);
    setLeft(0.5);
    const CItemLooks::CScope nested;
    EXPECT_EQ(left(), 0.3);
  }
  EXPECT_EQ(left(), 0.5);
  setLeft(0.7);
  EXPECT_EQ(left(), 0.7);
  const CItemLooks::CScope next;
  EXPECT_EQ(left(), 0.7);
  EXPECT_EQ(columnMode(), 2);
}

TEST_F(BoxSizingTest, ACollapsedBranchIsNeitherCountedNorSized) {
  XChPosition* closed = Add(person, "closed");
  XChPosition* below = Add(closed, "below");
  Add(below, "deeper");
  Add(person, "open");
  Collapse(closed);
  Build();
  struct Case {
    bool skip;
    int count, deepest;
  };
  for (const Case& c : {Case{true, 3, 2}, Case{false, 5, 4}}) {
    int deepest = 0;
    EXPECT_EQ(built->GetRootGroupBox()->CountChildsBox(deepest, c.skip, 0), c.count) << c.skip;
    EXPECT_EQ(deepest, c.deepest) << c.skip;
  }
  Size();
  EXPECT_TRUE(Box(closed)->GetBoxLayoutInfo());
  ASSERT_TRUE(Box(below));
  EXPECT_FALSE(Box(below)->GetBoxLayoutInfo());
}

// The makers give a group its demote after the tables were prepared for the tree's depth.
TEST_F(BoxSizingTest, TheLevelTablesCoverDemotedLevels) {
  XChPosition* demoted = Add(person, "demoted");
  AutoSize(demoted);
  Build();
  CZTBox* box = Box(demoted);
  box->GetParent()->DemoteLevel(3L);
  ASSERT_EQ(box->GetBoxDemote(), 3);
  int deepest = 0;
  built->GetRootGroupBox()->CountChildsBox(deepest, true, 0);
  request.InitAdjustedInfo(deepest);
  ASSERT_EQ(request.GetAdjustedHeights().size(), 3u);
  built->GetRootGroupBox()->CalcChildrenSizes(&request);
  built->GetRootGroupBox()->AutoAdjustSize(&request, false);
  const int index = box->GetLevel() - 1 + 3;
  ASSERT_GT(static_cast<int>(request.GetAdjustedHeights().size()), index);
  EXPECT_DOUBLE_EQ(request.GetLevelHeight(index), box->GetAdjustedSize().cy);
}

}  // namespace
