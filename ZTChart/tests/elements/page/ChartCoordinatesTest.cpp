#include <gtest/gtest.h>

#include "tests/support/SpyDevice.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "elements/page/PrintPageTransform.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Matrix.h"

namespace {

CDPoint Translation(const Gdiplus::Graphics& g) {
  Gdiplus::Matrix m;
  g.GetTransform(&m);
  Gdiplus::REAL e[6];
  m.GetElements(e);
  return {e[4], e[5]};
}

// A chart of the given size whose pages are as the print information says.
struct PrintedChart {
  explicit PrintedChart(CDSize size) { chart.SetSize(size); }
  CZTPrintInfo& Info() { return *chart.GetZTPrintInfo(false); }
  CZTChart chart;
};

}  // namespace

TEST(ChartCoordinates, LogicalUnitsStartAtThePageCorner) {
  CZTChart chart;
  chart.SetChartFactors();
  EXPECT_EQ(chart.GetABStoLPFactor(), CDSize(96, 96));
  chart.SetPageMargins(CDRect(1, 0.5, 1, 0.5));
  CDPoint p(0, 0);
  chart.ABStoLP(p);
  EXPECT_EQ(p, CDPoint(96, 48));
  chart.LPtoABS(p);
  EXPECT_EQ(p, CDPoint(0, 0));
  CDSize size(2, 1);
  chart.ABStoLP(size);
  EXPECT_EQ(size, CDSize(192, 96));
  CDRect r(0, 0, 1, 1);
  chart.ABStoLP(r);
  EXPECT_EQ(r, CDRect(96, 48, 192, 144));
  chart.LPtoABS(r);
  EXPECT_EQ(r, CDRect(0, 0, 1, 1));
  chart.SetHiMetricFactors();
  size = CDSize(1, 1);
  chart.ABStoLP(size);
  EXPECT_EQ(size, CDSize(2540, 2540));
}

TEST(ChartCoordinates, ViewAndPrintMarginsComeOutAndGoBack) {
  CZTChart chart;
  chart.SetPageMargins(CDRect(1, 1, 1, 1));
  chart.SetViewMargin(CDSize(0.25, 0.5));
  CPageSettings settings;
  settings.margins = CDRect(0.5, 0.25, 0.5, 0.25);
  chart.SetPageSettings(settings);
  chart.RemoveViewAndPrintMargins();
  EXPECT_TRUE(chart.IsViewMarginsRemoved());
  EXPECT_EQ(chart.GetViewMargin(), CDSize());
  EXPECT_EQ(chart.GetPageMargins(), CDRect(0.25, 0.25, 0.25, 0.25));
  chart.RestoreViewAndPrintMargins();
  EXPECT_EQ(chart.GetPageMargins(), CDRect(1, 1, 1, 1));
  EXPECT_EQ(chart.GetViewMargin(), CDSize(0.25, 0.5));
  chart.RestoreViewAndPrintMargins();  // not removed: nothing changes
  EXPECT_EQ(chart.GetPageMargins(), CDRect(1, 1, 1, 1));
  chart.RemoveViewMargins();
  EXPECT_EQ(chart.GetPageMargins(), CDRect(0.75, 0.5, 0.75, 0.5));
  chart.RestoreViewMargins();
  EXPECT_EQ(chart.GetPageMargins(), CDRect(1, 1, 1, 1));
}

TEST(ChartCoordinates, ShadowOffsetsAreAtLeastAPointAndFollowTheirDirection) {
  CShadowStyle shadow;
  shadow.offsetHorizontal = 0.001;
  shadow.offsetVertical = 0.0;
  EXPECT_EQ(CZTChart::GetShadowOffset(shadow), CDSize(1.0 / 72, 0.0));
  shadow.offsetVertical = 0.05;
  const struct {
    EShadowDir direction;
    CDSize offset;
  } cases[] = {{SHADOW_RIGHT_DOWN, {1.0 / 72, 0.05}},
               {SHADOW_LEFT_DOWN, {-1.0 / 72, 0.05}},
               {SHADOW_LEFT_UP, {-1.0 / 72, -0.05}},
               {SHADOW_RIGHT_UP, {1.0 / 72, -0.05}}};
  for (const auto& c : cases) {
    shadow.direction = c.direction;
    EXPECT_EQ(CZTChart::GetShadowOffset(shadow), c.offset) << int(c.direction);
  }
  EXPECT_FALSE(CZTChart::IsBrightColor(RGB(200, 200, 200)));
  EXPECT_TRUE(CZTChart::IsBrightColor(RGB(201, 200, 200)));
}

TEST(ChartCoordinates, PageCountsOfAScaledChart) {
  CZTChart chart;
  chart.SetSize(CDSize(20, 5));
  CPageSettings settings;
  settings.paperWidth = 8.5;
  settings.margins = CDRect(0.5, 0.5, 0.5, 0.5);
  settings.percent = 50;
  CZTPrintInfo info;
  chart.InitZTPrintInfo(&info, &settings);
  EXPECT_EQ(info.printMode, CZTPrintInfo::kScaled);
  EXPECT_EQ(info.pagesAcross, 2);  // 10 inches on 7.5
  EXPECT_EQ(info.pagesDown, 1);
  EXPECT_EQ(info.chartWidth, 20);
  // Exactly two pages stay two.
  settings.percent = 75;
  chart.SetSize(CDSize(20, 5));
  chart.InitZTPrintInfo(&info, &settings);
  EXPECT_EQ(info.pagesAcross, 2);
  // An empty chart still takes a page.
  chart.SetSize(CDSize());
  chart.InitZTPrintInfo(&info, &settings);
  EXPECT_EQ(info.GetPageCount(), 1);
  chart.SetSize(CDSize(20, 5));
  // Fit to 1 x 3 pages of a wide chart: the width limits, so fewer pages down.
  settings.fitToPage = true;
  settings.pagesAcross = 1;
  settings.pagesDown = 3;
  chart.InitZTPrintInfo(&info, &settings);
  EXPECT_EQ(info.printMode, CZTPrintInfo::kFitToPages);
  EXPECT_EQ(info.pagesAcross, 1);
  EXPECT_EQ(info.pagesDown, 1);
}

TEST(ChartCoordinates, FitToTwoPagesCentresVerticallyOnTheTiles) {
  PrintedChart printed(CDSize(20, 5));
  CZTPrintInfo& info = printed.Info();
  info.printMode = CZTPrintInfo::kFitToPages;
  info.paperWidth = 8;
  info.paperHeight = 10;
  info.margins = info.printerMargins = CDRect();
  info.pagesAcross = 2;
  info.pagesDown = 1;
  info.pageGap = 0;
  CSpyDevice device;
  for (int page : {0, 1}) {
    Gdiplus::Graphics g(&device);
    g.SetPageUnit(Gdiplus::UnitInch);
    ApplyPrintPage(printed.chart, g, nullptr, page);
    EXPECT_FLOAT_EQ(g.GetPageScale(), 0.8f);  // min(16 / 20, 10 / 5)
    const CDPoint t = Translation(g);
    EXPECT_NEAR(t.x, -page * 8 / 0.8, 1e-5);  // no horizontal centring
    EXPECT_NEAR(t.y, (10 - 0.8 * 5) / 2 / 0.8, 1e-5);
  }
  // Stored settings of no pages print as one page across.
  info.pagesAcross = 0;
  Gdiplus::Graphics g(&device);
  g.SetPageUnit(Gdiplus::UnitInch);
  ApplyPrintPage(printed.chart, g, nullptr, 1);
  EXPECT_FLOAT_EQ(g.GetPageScale(), 0.4f);  // 8 / 20
}

TEST(ChartCoordinates, PublishedWallChartsKeepWithinTheDeviceSpace) {
  CSpyDevice device;
  const struct {
    CDSize size;
    float scale;
  } cases[] = {{{400, 50}, float(32000.0 / 96 / 400)}, {{300, 50}, 1.0f}};
  for (const auto& c : cases) {
    CZTChart chart;
    chart.SetSize(c.size);
    Gdiplus::Graphics g(&device);
    ApplyWallChartLimit(chart.GetDrawnGeometry(nullptr), g);
    EXPECT_FLOAT_EQ(g.GetPageScale(), c.scale) << c.size.cx;
  }
}

TEST(ChartCoordinates, GraphicsDrawInInchesFromThePageMargins) {
  CZTChart chart;
  chart.SetPageMargins(CDRect(1, 0.5, 1, 0.5));
  CSpyDevice device;
  Gdiplus::Graphics g(&device);
  chart.InitGraphics(g, nullptr, nullptr);
  EXPECT_EQ(g.GetPageUnit(), Gdiplus::UnitInch);
  EXPECT_EQ(Translation(g), CDPoint(1, 0.5));
  EXPECT_EQ(g.GetSmoothingMode(), Gdiplus::SmoothingModeHighQuality);
  Gdiplus::RectF r(1, 1, 2, 1);
  CZTChart::InchToPixels(&g, &r);
  EXPECT_EQ(g.GetPageUnit(), Gdiplus::UnitPixel);
  EXPECT_EQ(Translation(g), CDPoint(96, 48));
  EXPECT_EQ(r, Gdiplus::RectF(96, 96, 192, 96));
}

// A drawing that leaves the view margins out places the chart as if they were taken out, and
// leaves the chart's own margins as they are, whether or not they are out already.
TEST(ChartCoordinates, ADrawingWithoutTheViewMarginsLeavesTheChartAlone) {
  CZTChart chart;
  chart.SetSize(CDSize(4, 2));
  chart.SetPageMargins(CDRect(1, 0.5, 1, 0.5));
  chart.SetViewMargin(CDSize(0.25, 0.125));
  CViewInfo without;
  without.SetWithoutViewMargins(true);
  const CChartGeometry drawn = chart.GetDrawnGeometry(&without);
  EXPECT_EQ(drawn.pageMargins, CDRect(0.75, 0.375, 0.75, 0.375));
  EXPECT_EQ(drawn.viewMargin, CDSize());
  EXPECT_EQ(drawn.SizeWithMargins(), CDSize(5.5, 2.75));
  EXPECT_EQ(chart.GetDrawnGeometry(nullptr).pageMargins, CDRect(1, 0.5, 1, 0.5));
  CSpyDevice device;
  Gdiplus::Graphics g(&device);
  chart.InitGraphics(g, nullptr, &without);
  EXPECT_EQ(Translation(g), CDPoint(0.75, 0.375));
  EXPECT_EQ(chart.GetPageMargins(), CDRect(1, 0.5, 1, 0.5));
  EXPECT_EQ(chart.GetViewMargin(), CDSize(0.25, 0.125));
  chart.RemoveViewMargins();
  EXPECT_EQ(chart.GetDrawnGeometry(&without).pageMargins, drawn.pageMargins);
}

TEST(ChartCoordinates, ShadowRectanglesCoverTheShadowAsDrawn) {
  CShadowStyle shadow;
  shadow.style = SHADOW_DROP;
  shadow.offsetHorizontal = 0.001;
  shadow.offsetVertical = 0.001;
  shadow.direction = SHADOW_LEFT_UP;
  CDRect rect(1, 1, 2, 2);
  ASSERT_TRUE(CZTChart::GetShadowRect(rect, shadow));
  EXPECT_EQ(rect, CDRect(1 - 1.0 / 72, 1 - 1.0 / 72, 2 - 1.0 / 72, 2 - 1.0 / 72));
}
