// The design style of a template: each level's box style from the template chart's level
// designs, and the master page's drawings, replaced on a chart and added on a sub-chart.
#include <algorithm>

#include "TemplateFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"

namespace {

constexpr COLORREF kLevelOneFrame = 0x00336699;
constexpr CDoubleRect kTemplateDrawing{1.0, 1.0, 2.5, 2.0};
constexpr CDoubleRect kOwnDrawing{3.0, 3.0, 4.0, 4.0};

struct DesignStyleTest : TemplateFixture {
  CApplyTemplateFile applier{nullptr};
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  XPtr<XChPosition> box;  // a box of level 1

  void SetUp() override {
    TemplateFixture::SetUp();
    applier = CApplyTemplateFile(target.get());
    ASSERT_TRUE(applier.LoadTemplate(source.get()));
    XProject* look = applier.GetTemplate();
    XPtr<XChSubChart> lookSubChart;
    XPtr<XChart> lookChart;
    look->GetFirstSubChart(&lookSubChart);
    lookSubChart->GetChart(&lookChart);
    XPtr<XChBoxDesign> design;
    XPtr<XChDesignList> own;
    XPtr<XChDesignItem> item;
    ASSERT_TRUE(lookChart->GetBoxDesign(1, &design) && design->GetDesignList(-1, &own));
    ASSERT_TRUE(own->GetOrCreateItem(&item, XP_BOX, CBoxStyle::M_LINE_COLOR));
    look->ExecuteCommand(XCommand(kSetPropertyCode, Frame(kLevelOneFrame).get(), item.get()));
    {
      CProjectModeScopeForTest masterPage(look, 2);
      AddDrawing(look, lookSubChart.get(), kTemplateDrawing);
    }
    target->GetFirstSubChart(&subChart);
    subChart->GetChart(&chart);
    ASSERT_TRUE(TopBox(target.get())->Insert(2, &box));
  }
  struct CProjectModeScopeForTest {
    CProjectModeScopeForTest(XProject* project, LONG mode) : project(project), former(project->SetMode(mode)) {}
    ~CProjectModeScopeForTest() { project->SetMode(former); }
    XProject* project;
    LONG former;
  };
  static XPtr<XProperty> Frame(COLORREF color) {
    XPtr<XProperty> frame;
    XCreateProp(&frame, XP_BOX);
    dynamic_cast<CBoxStyle&>(*frame).lineColor = color;
    frame->SetMembers(CBoxStyle::M_LINE_COLOR);
    return frame;
  }
  static void AddDrawing(XProject* project, XChSubChart* on, const CDoubleRect& rect) {
    XPtr<XChDrawing> drawing;
    on->CreateDrawing(&drawing, 0);
    ASSERT_TRUE(drawing);
    XPtr<XProperty> style;
    XCreateProp(&style, XP_DRAWING);
    auto& record = dynamic_cast<CDrawingStyle&>(*style);
    record.drawingType = 2;
    record.rect = rect;
    style->SetMembers(CDrawingStyle::M_DRAWING_TYPE | 0xF0);
    project->ExecuteCommand(XCommand(style.get(), drawing.get()));
  }
  // The rectangles of the master page's drawings (mode 2) or of the sub-chart's own.
  std::vector<CDoubleRect> Drawings(LONG mode) {
    std::vector<CDoubleRect> rects;
    XPtr<XIterator> drawings;
    if (mode == 2) chart->EnumDrawings(&drawings);
    else subChart->EnumDrawings(&drawings);
    for (XPtr<vlx::XObj> item; drawings && drawings->GetNext(&item);)
      if (auto* drawing = dynamic_cast<XChDrawing*>(item.get())) {
        CDrawingStyle style(0xF0);
        drawing->GetDrawingStyle(style);
        rects.push_back(style.rect);
      }
    return rects;
  }
  COLORREF FrameOf(XChPosition* of) {
    CBoxStyle style;
    return of->GetBoxStyle(style, 1) ? style.lineColor : 0xFFFFFFFF;
  }
};

bool SameRect(const CDoubleRect& a, const CDoubleRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The sub-chart's own drawing is not part of the master page and stays.
TEST_F(DesignStyleTest, AChartTakesTheLevelStylesAndExactlyTheTemplatesMasterPageDrawings) {
  AddDrawing(target.get(), subChart.get(), kOwnDrawing);
  {
    CProjectModeScopeForTest masterPage(target.get(), 2);
    AddDrawing(target.get(), subChart.get(), kOwnDrawing);
  }
  ASSERT_EQ(Drawings(2).size(), 1u);
  EXPECT_TRUE(applier.ApplyDesignStyleToChart(chart.get()));
  EXPECT_EQ(FrameOf(box.get()), kLevelOneFrame);
  const std::vector<CDoubleRect> masterPage = Drawings(2);
  ASSERT_EQ(masterPage.size(), 1u);
  EXPECT_TRUE(SameRect(masterPage[0], kTemplateDrawing));
  const std::vector<CDoubleRect> own = Drawings(0);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_TRUE(SameRect(own[0], kOwnDrawing));
}

TEST_F(DesignStyleTest, ASubChartAddsTheTemplatesDrawingsBesideItsOwnEachTime) {
  AddDrawing(target.get(), subChart.get(), kOwnDrawing);
  EXPECT_TRUE(applier.ApplyDesignStyleToSubchart(subChart.get()));
  EXPECT_TRUE(applier.ApplyDesignStyleToSubchart(subChart.get()));
  EXPECT_EQ(FrameOf(box.get()), kLevelOneFrame);
  const std::vector<CDoubleRect> drawings = Drawings(0);
  ASSERT_EQ(drawings.size(), 3u);
  EXPECT_EQ(std::count_if(drawings.begin(), drawings.end(), [](const CDoubleRect& r) { return SameRect(r, kTemplateDrawing); }), 2);
}

}  // namespace
