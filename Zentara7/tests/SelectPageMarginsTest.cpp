// The select tool's page margins on a real chart window in master-page mode: a margin line
// dragged sets the page set-up's margin in one step, never beyond a third of the paper.
#include <cmath>
#include <utility>

#include "ToolFixture.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "document/ModelProperties.h"

namespace chartwin {
namespace {

constexpr double kPaperWidth = 8.5, kPaperHeight = 11.0, kMargin = 1.0;

class SelectPageMarginsTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    CSubChartStyle page(CSubChartStyle::M_PAPER_SIZE | CSubChartStyle::M_PRINT_MARGINS);
    page.paperSize = 1;
    page.paperExtent = Sheet();
    page.printMargins = CDoubleRect{kMargin, kMargin, kMargin, kMargin};
    ASSERT_TRUE(view->GetXChart()->GetMasterPage(&master));
    view->ChangePageSettings(master.get(), MakeProperty(XP_SUBCHART, page).get(), false);
    // The margins' lines are there to take a press while the page lines show.
    document->GetModel().SetProjectSwitch(CProjectStyle::M_SHOW_PAGE_LINES, true, u"Show page lines", 8);
    // A chart reads its page set-up when it is made.
    Close(view);
    view = Open();
    view->SetMasterPageMode(true);
    Pump();
  }
  void TearDown() override {
    view->SetMasterPageMode(false);
    master.Release();
    ToolTest::TearDown();
  }
  // The sheet the page stores.
  virtual std::pair<double, double> Sheet() const { return {kPaperWidth, kPaperHeight}; }
  CDoubleRect StoredMargins() const {
    const XPtr<XProperty> style = ReadProperty(master.get(), XP_SUBCHART);
    return style ? dynamic_cast<CSubChartStyle&>(*style).printMargins : CDoubleRect{};
  }
  // Where the left margin's line crosses the middle of the page.
  QPoint LeftMarginLine() const {
    const CZTChart* chart = view->GetZTChart();
    CDPoint at(chart->GetChartRect().left, (chart->GetChartRect().top + chart->GetChartRect().bottom) / 2);
    view->ABStoDP(at);
    return QPoint(int(std::lround(at.x)), int(std::lround(at.y)));
  }
  double Inches(int pixels) const { return view->DPtoABS(pixels, 0).cx; }

  XPtr<XChSubChart> master;
};

TEST_F(SelectPageMarginsTest, ALeftMarginDraggedRightGrowsByTheDistanceAndStopsAtAThirdOfThePaper) {
  const QPoint line = LeftMarginLine();
  CHitTestInfo hit;
  ASSERT_TRUE(Tool()->HitTest(CPoint(line.x(), line.y()), hit));
  ASSERT_EQ(hit.GetHitElement()->GetType(), eztMargins);
  ASSERT_NEAR(StoredMargins().left, kMargin, 1e-9);
  struct Case {
    const char* name;
    int by;
    double left;
  } cases[] = {
      {"by 20 pixels", 20, kMargin + Inches(20)},
      {"far past a third", 2000, kPaperWidth / 3},
  };
  for (const Case& test : cases) {
    const int steps = Steps();
    const QPoint from = LeftMarginLine();
    PressAndDrag(Window(), from, {from + QPoint(test.by / 2, 0), from + QPoint(test.by, 0)});
    EXPECT_EQ(Steps(), steps + 1) << test.name;
    EXPECT_EQ(UndoText(), UndoOf("Change page setup")) << test.name;
    // The line lands on a pixel.
    EXPECT_NEAR(StoredMargins().left, test.left, Inches(1)) << test.name;
    EXPECT_NEAR(StoredMargins().top, kMargin, Inches(1)) << test.name;
  }
}

// A page that names its paper by its code alone takes its margins' limits from that paper: a
// margin dragged right grows by the distance.
class SelectUnsetSheetMarginsTest : public SelectPageMarginsTest {
protected:
  std::pair<double, double> Sheet() const override { return {0, 0}; }
};

TEST_F(SelectUnsetSheetMarginsTest, ALeftMarginDraggedRightGrowsByTheDistance) {
  const QPoint from = LeftMarginLine();
  PressAndDrag(Window(), from, {from + QPoint(10, 0), from + QPoint(20, 0)});
  EXPECT_NEAR(StoredMargins().left, kMargin + Inches(20), Inches(1));
}

// Out of master-page mode the margin lines only show: a drag over one changes nothing.
TEST_F(SelectPageMarginsTest, OutOfMasterPageModeAMarginLineIsNotDragged) {
  view->SetMasterPageMode(false);
  Pump();
  const QPoint from = LeftMarginLine();
  CHitTestInfo hit;
  ASSERT_TRUE(Tool()->HitTest(CPoint(from.x(), from.y()), hit));
  ASSERT_EQ(hit.GetHitElement()->GetType(), eztMargins);
  const int steps = Steps();
  PressAndDrag(Window(), from, {from + QPoint(10, 0), from + QPoint(20, 0)});
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(StoredMargins().left, kMargin);
}

}  // namespace
}  // namespace chartwin
