#include <gtest/gtest.h>

#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CPrintSettings.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"

TEST(PageSettings, DefaultsAreOneA4PortraitPageAtFullSize) {
  const CPageSettings s;
  EXPECT_FALSE(s.landscape);
  EXPECT_NEAR(s.paperWidth * 25.4, 210.0, 1e-9);
  EXPECT_NEAR(s.paperHeight * 25.4, 297.0, 1e-9);
  EXPECT_EQ(s.paperSize, 9);
  EXPECT_EQ(s.margins, CDRect());
  EXPECT_EQ(s.pagesAcross * s.pagesDown, 1);
  EXPECT_EQ(s.percent, 100);
  EXPECT_FALSE(s.fitToPage);
}

TEST(PageSettings, MarginsStayWithinThePrinterBorderAndAThirdOfThePaper) {
  CPageSettings s;
  s.printerMargins = CDRect(2.5, 0.2, 0.0, 0.0);
  s.margins = CDRect(1.0, 0.1, 4.0, 3.0);
  s.UpdateMargins();
  EXPECT_DOUBLE_EQ(s.margins.left, 2.5);
  EXPECT_DOUBLE_EQ(s.margins.top, 0.2);
  EXPECT_DOUBLE_EQ(s.margins.right, s.paperWidth / 3);
  EXPECT_DOUBLE_EQ(s.margins.bottom, 3.0);
  s.margins.left = 4.0;
  s.UpdateMargins();
  EXPECT_DOUBLE_EQ(s.margins.left, s.paperWidth / 3);
}

TEST(PageSettings, StyleRoundTripKeepsEverySetting) {
  CPageSettings s;
  s.landscape = true;
  s.paperWidth = 14.0;
  s.paperHeight = 8.5;
  s.paperSize = 5;
  s.margins = CDRect(0.5, 0.75, 1.0, 1.25);
  s.fitToPage = true;
  s.pagesAcross = 3;
  s.pagesDown = 2;
  s.acrossFirst = false;
  s.centerVertically = false;
  s.percent = 50;
  s.masterPercent = 70;
  s.pageGap = true;
  s.printComments = true;
  CSubChartStyle style;
  s.WriteToSubChartStyle(style);
  EXPECT_EQ(style.pageFlags, 0x1350u);
  EXPECT_DOUBLE_EQ(style.pageOverlap, 1.0 / 6.0);
  EXPECT_EQ(style.orientation, 2);

  CPageSettings back;
  back.ReadFromSubChartStyle(style, true);
  EXPECT_TRUE(back.landscape);
  EXPECT_EQ(back.paperSize, 5);
  EXPECT_EQ(back.margins, s.margins);
  EXPECT_TRUE(back.fitToPage);
  EXPECT_EQ(back.pagesAcross, 3);
  EXPECT_EQ(back.pagesDown, 2);
  EXPECT_FALSE(back.acrossFirst);
  EXPECT_TRUE(back.centerHorizontally);
  EXPECT_FALSE(back.centerVertically);
  EXPECT_EQ(back.percent, 50);
  EXPECT_EQ(back.masterPercent, 70);
  EXPECT_TRUE(back.pageGap);
  EXPECT_TRUE(back.printComments);
  // Without a printer: no unprintable border, 600 dpi.
  EXPECT_EQ(back.printerMargins, CDRect());
  EXPECT_EQ(back.resolutionX, 600);
  EXPECT_EQ(back.resolutionY, 600);
}

TEST(PageSettings, DriverPaperCodesAreStoredAsCustomSize) {
  CPageSettings s;
  s.paperSize = 300;
  CSubChartStyle style;
  s.WriteToSubChartStyle(style);
  EXPECT_EQ(style.paperSize, 0);
  s.paperSize = 255;
  s.WriteToSubChartStyle(style);
  EXPECT_EQ(style.paperSize, 255);
}

TEST(PageSettings, PrintInformationByScaleOrFit) {
  CPageSettings s;
  s.percent = 50;
  s.pageGap = true;
  CZTPrintInfo info;
  s.FillZTPrintInfo(info);
  EXPECT_EQ(info.printMode, CZTPrintInfo::kScaled);
  EXPECT_DOUBLE_EQ(info.scale, 0.5);
  EXPECT_DOUBLE_EQ(info.pageGap, 1.0 / 6.0);
  s.fitToPage = true;
  s.pageGap = false;
  s.pagesAcross = 2;
  s.pagesDown = 3;
  s.margins = CDRect(1.0, 1.0, 0.5, 0.5);
  s.FillZTPrintInfo(info);
  EXPECT_EQ(info.printMode, CZTPrintInfo::kFitToPages);
  EXPECT_DOUBLE_EQ(info.scale, 1.0);
  EXPECT_DOUBLE_EQ(info.pageGap, 0.0);
  EXPECT_EQ(info.GetPageCount(), 6);
  EXPECT_NEAR(info.GetRealPrintSize().cx, s.paperWidth - 1.5, 1e-12);
}

// Without a printer, a style that names its paper by a code and stores no sheet (0 x 0) prints on
// the paper the code names; the settings keep the stored sheet, which the layout reads.
TEST(PageSettings, AnUnsetSheetPrintsOnThePaperItsCodeNames) {
  constexpr double kA4Width = 210 / 25.4, kA4Height = 297 / 25.4;
  struct Case {
    const char* what;
    uint16_t code;
    bool landscape;
    double width, height;  // as stored
    double printedWidth, printedHeight;
  };
  const Case cases[] = {
      {"letter, landscape", 1, true, 0, 0, 11, 8.5},
      {"A4, portrait", 9, false, 0, 0, kA4Width, kA4Height},
      {"a custom size without one: A4", 0, true, 0, 0, kA4Height, kA4Width},
      {"a stored sheet stays", 1, false, 14, 8.5, 14, 8.5},
  };
  for (const Case& c : cases) {
    CSubChartStyle style;
    style.paperSize = c.code;
    style.orientation = c.landscape ? 2 : 1;
    style.paperExtent = {c.width, c.height};
    style.printMargins = CDoubleRect{0.5, 0.25, 0.5, 0.25};
    style.members = CSubChartStyle::M_PAPER_SIZE | CSubChartStyle::M_ORIENTATION | CSubChartStyle::M_PRINT_MARGINS;
    CPageSettings s;
    s.ReadFromSubChartStyle(style, false);
    EXPECT_EQ(s.paperWidth, c.width) << c.what;
    EXPECT_EQ(s.paperHeight, c.height) << c.what;
    CZTPrintInfo info;
    s.FillZTPrintInfo(info);
    EXPECT_NEAR(info.paperWidth, c.printedWidth, 1e-9) << c.what;
    EXPECT_NEAR(info.paperHeight, c.printedHeight, 1e-9) << c.what;
    EXPECT_NEAR(info.GetRealPrintSize().cx, c.printedWidth - 1.0, 1e-9) << c.what;
    EXPECT_NEAR(info.GetRealPrintSize().cy, c.printedHeight - 0.5, 1e-9) << c.what;
    EXPECT_EQ(info.resolutionX, 600) << c.what;
  }
}

// Margins of a page that stores no sheet are kept within a third of the paper it prints on, not
// of no paper at all.
TEST(PageSettings, MarginsOfAnUnsetSheetStayWithinAThirdOfThePrintedPaper) {
  CSubChartStyle style;
  style.paperSize = 1;
  style.orientation = 2;
  style.paperExtent = {0, 0};
  style.printMargins = CDoubleRect{0.5, 0.25, 4.0, 3.0};
  style.members = CSubChartStyle::M_PAPER_SIZE | CSubChartStyle::M_ORIENTATION | CSubChartStyle::M_PRINT_MARGINS;
  CPageSettings s;
  s.ReadFromSubChartStyle(style, false);
  ASSERT_EQ(s.paperWidth, 0);
  s.UpdateMargins();
  EXPECT_DOUBLE_EQ(s.margins.left, 0.5);
  EXPECT_DOUBLE_EQ(s.margins.top, 0.25);
  EXPECT_DOUBLE_EQ(s.margins.right, 11.0 / 3);
  EXPECT_DOUBLE_EQ(s.margins.bottom, 8.5 / 3);
}

TEST(PrintSettings, PageRangesSelectPagesInOrder) {
  constexpr int D = CPrintSettings::kDash;
  struct Case {
    std::vector<int> tokens;
    int n;
    std::vector<int> selected;
  };
  const Case cases[] = {
      {{2, D, 5}, 4, {2, 3, 4}},
      {{3, D}, 5, {3, 4, 5}},
      {{6, D}, 5, {}},
      {{1, 4, 9}, 5, {1, 4}},
      {{4, D, 2}, 5, {4, 3, 2}},
      {{7, D, 3}, 5, {5, 4, 3}},
      {{2, D, 2}, 5, {2}},
  };
  for (const Case& c : cases) {
    CPrintSettings s;
    s.allPages = false;
    s.pages = c.tokens;
    ASSERT_EQ(s.GetRealCountPages(c.n), int(c.selected.size())) << testing::PrintToString(c.tokens);
    for (size_t k = 0; k < c.selected.size(); ++k) EXPECT_EQ(s.GetRealPageNum(c.n, int(k) + 1), c.selected[k]);
    EXPECT_EQ(s.GetRealPageNum(c.n, int(c.selected.size()) + 1), -1);
  }
  const CPrintSettings all;
  EXPECT_EQ(all.GetRealCountPages(7), 7);
  EXPECT_EQ(all.GetRealPageNum(7, 3), 3);
}
