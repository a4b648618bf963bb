// Optimising a real project's chart for its page: the branch styles chosen level by level, the
// styles left alone, and the page shape that needs no optimisation.
#include "tests/support/ElementFixture.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/layout/BranchStyle.h"
#include "ZTChart/richtext/RichHelper.h"

namespace elements {
namespace {

class LayoutOptimisationTest : public ElementTest {
protected:
  // A tall page, far from the shape of the charts below unless a test gives another.
  LayoutOptimisationTest() { SetPaper(1.0, 10.0); }
  ~LayoutOptimisationTest() override { CRichHelper::ReleaseRichEdit(); }
  void SetPaper(double width, double height) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, XP_SUBCHART));
    auto& page = dynamic_cast<CSubChartStyle&>(*property);
    page.paperSize = 0;
    page.orientation = 1;
    page.paperExtent = {width, height};
    page.pageFlags = CSubChartStyle::F_ADJUST_TO_SCALE;
    property->SetMembers(CSubChartStyle::M_PAPER_SIZE | CSubChartStyle::M_ORIENTATION | CSubChartStyle::M_PAGE_OPTIONS);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(subChart.get())));
  }
  void AddLeaves(XChPosition* under, int count) {
    for (int i = 0; i < count; ++i) Add(under, "leaf");
  }
  int StyleOf(XChPosition* position) {
    CBranchLayout layout(CBranchLayout::M_STYLE);
    return position->GetBranchLayout(layout) ? layout.style : -1;
  }
  // Builds the chart, optimises it and answers the undo steps the optimisation took.
  LONG Optimised() {
    CZTChart built(subChart.get());
    built.Init(nullptr, nullptr);
    const LONG before = UndoSteps();
    built.OptimizeLayout();
    return UndoSteps() - before;
  }
};

TEST_F(LayoutOptimisationTest, BranchStylesAreChosenFromTheDeepestLevelUp) {
  struct Case {
    int middle;       // leaves below a box of the second level; 0: the leaves hang under the top
    int leaves;
    int topStyle, middleStyle;
  };
  // Ten leaves on the first level measure 10 x 2: too wide, four columns make it 4 x 4. Nine
  // leaves in one column deeper down are too tall: two columns, then four.
  for (const Case& c : {Case{0, 10, nsLayout::ebsFourColumn, -1}, Case{1, 9, nsLayout::ebsTree, nsLayout::ebsFourColumn},
                        Case{0, 3, nsLayout::ebsTree, -1}}) {
    const LONG steps = c.topStyle || c.middleStyle > 0 ? 1 : 0;  // a style set as it was is no change
    const LONG start = UndoSteps();
    XChPosition* top = Add(root, "top");
    XChPosition* middle = c.middle ? Add(top, "middle") : nullptr;
    AddLeaves(middle ? middle : top, c.leaves);
    EXPECT_EQ(Optimised(), steps) << c.leaves;
    EXPECT_EQ(StyleOf(top), c.topStyle) << c.leaves;
    if (middle) EXPECT_EQ(StyleOf(middle), c.middleStyle) << c.leaves;
    while (UndoSteps() > start) Undo();  // the next case starts from the empty chart
  }
}

TEST_F(LayoutOptimisationTest, CoManagerBranchesKeepTheirStyle) {
  XChPosition* top = Add(root, "top");
  AddLeaves(top, 10);
  {
    CZTChart built(subChart.get());
    built.Init(nullptr, nullptr);
    built.FindBox(top, 7)->SetBranchStyle(nsLayout::ebsCoManager, nsLayout::ebsDefault);
  }
  ASSERT_EQ(StyleOf(top), nsLayout::ebsCoManager);
  Optimised();
  EXPECT_EQ(StyleOf(top), nsLayout::ebsCoManager);
}

TEST_F(LayoutOptimisationTest, AChartOfThePagesShapeIsLeftAlone) {
  XChPosition* top = Add(root, "top");
  AddLeaves(top, 10);
  CDRect boxes;
  {
    CZTChart built(subChart.get());
    built.Init(nullptr, nullptr);
    boxes = built.GetBoxSizes(true, false, nullptr);
  }
  ASSERT_GT(boxes.Height(), 0.0);
  SetPaper(boxes.Width() * 1.2, boxes.Height());  // the chart has 1/1.2 of the page's ratio
  EXPECT_EQ(Optimised(), 0);
  EXPECT_EQ(StyleOf(top), nsLayout::ebsTree);
}

// Each level is counted with the styles the levels below it were given: a chart four levels
// deep, each branch with leaves of its own beside the next one down.
TEST_F(LayoutOptimisationTest, EachLevelSeesTheStylesChosenBelowIt) {
  XChPosition* top = Add(root, "top");
  XChPosition* middle = Add(top, "middle");
  XChPosition* lower = Add(middle, "lower");
  XChPosition* lowest = Add(lower, "lowest");
  AddLeaves(top, 6);
  AddLeaves(middle, 9);
  AddLeaves(lower, 3);
  AddLeaves(lowest, 9);
  EXPECT_EQ(Optimised(), 1);
  const struct {
    XChPosition* branch;
    int style;
  } expected[] = {{top, nsLayout::ebsTree},
                  {middle, nsLayout::ebsFourColumn},
                  {lower, nsLayout::ebsOneColumn},
                  {lowest, nsLayout::ebsTwoColumn}};
  for (const auto& e : expected) EXPECT_EQ(StyleOf(e.branch), e.style) << names[e.branch->GetId()];
}

}  // namespace
}  // namespace elements
