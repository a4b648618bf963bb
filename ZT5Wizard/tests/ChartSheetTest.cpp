// The chart sheet on real widgets: which pages a chart gives and where it opens, the scopes it
// applies with, and the sub-chart arrow page's colours, label controls and preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <functional>
#include <vector>

#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/ColorPicker.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZT5Wizard/LineChartSheets.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Controls.h"
#include "sheets/CXChartPropSheet.h"
#include "sheets/CXDummyPg.h"
#include "sheets/CXOrientationPg.h"
#include "sheets/CXSubchartArrowPg.h"

namespace {

struct CChartKeepingSink : IXPropEvent {
  bool onApply(CStdPropList* list, EApplyMode mode) override {
    XPtr<XProperty> copy;
    if (XProperty* chart = list->Find(XP_CHART)) chart->Duplicate(&copy);
    charts.push_back(copy);
    modes.push_back(mode);
    return true;
  }
  EPropEventType GetType() override { return 6; }
  std::vector<XPtr<XProperty>> charts;
  std::vector<EApplyMode> modes;
};

CChartStyle& ChartOf(XProperty* property) { return dynamic_cast<CChartStyle&>(*property); }

// What the chart commands hand the sheet: the chart's record with every field but its two flags.
XPtr<XProperty> ChartRecord(LONG members, COLORREF fill = 0x00FFFF) {
  XPtr<XProperty> property;
  XCreateProp(&property, XP_CHART);
  CChartStyle& chart = ChartOf(property.get());
  chart.members = members;
  chart.arrowStyle = 1;
  chart.useBoxColors = 0;
  chart.arrowFillColor = fill;
  chart.arrowBorderColor = 0x000080;
  chart.drillLabel = CChartStyle::DRILL_NONE;
  return property;
}

XPtr<XProperty> Made(EXProperty kind) {
  XPtr<XProperty> property;
  XCreateProp(&property, kind);
  property->SetMembers(property->AllMembers);
  return property;
}

CButton ChartButton(CWnd& page, int id) { return CButton(page.GetDlgItem(id)->GetSafeHwnd()); }
void ClickChartButton(CWnd& page, int id) {
  page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
}

void ChooseLabelFormat(CWnd& page) {
  CWnd* combo = page.GetDlgItem(CXSubchartArrowPg::IDC_LABEL_FORMAT);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(CXSubchartArrowPg::IDC_LABEL_FORMAT, CBN_SELCHANGE), LPARAM(combo->GetSafeHwnd()));
}

struct ChartSheetTest : ::testing::Test {
  CStdPropList list;
  CChartKeepingSink sink;
  void SetUp() override {
    list.SetEvent(&sink);
    SetLastActivePropPage(EXProperty(-1));
  }
  void TearDown() override { list.ClearEvent(); }

  // The sheet through its entry at the start page; the steps see the sheet, then OK.
  void Run(int start, const std::function<void(CXChartPropSheet&)>& steps) {
    QTimer::singleShot(0, [&] {
      auto* sheet = dynamic_cast<CXChartPropSheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(sheet, nullptr);
      steps(*sheet);
      sheet->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(DoXChartPropSheetModal(&list, nullptr, start, 0, nullptr), IDOK);
  }
  CXSubchartArrowPg* RunOnArrows(const std::function<void(CXSubchartArrowPg&)>& steps) {
    CXSubchartArrowPg* shown = nullptr;
    Run(epgSubchartArrows, [&](CXChartPropSheet& sheet) {
      shown = dynamic_cast<CXSubchartArrowPg*>(sheet.GetActivePage());
      ASSERT_NE(shown, nullptr);
      steps(*shown);
    });
    return shown;
  }
};

TEST_F(ChartSheetTest, TheArrowPageNeedsTheArrowBitAndTheSheetOpensAtTheTypeOrTheKindLastActive) {
  struct Case {
    LONG members;
    int start;
    EXProperty lastActive;
    int pages;
    EPgType opened;
  } const cases[] = {
      {0xEC, epgSubchartArrows, EXProperty(-1), 3, epgBoxFormat},
      {0xFC, epgSubchartArrows, EXProperty(-1), 4, epgSubchartArrows},
      {0xFC, epgShadow, XP_CHART, 4, epgShadow},
      {0xFC, epgBase, XP_CHART, 4, epgOrientation},
      {0xFC, epgBase, EXProperty(-1), 4, epgBoxFormat},
  };
  for (const Case& c : cases) {
    list.RemoveAll();
    list.Add(Made(XP_BOX).get());
    list.Add(Made(XP_BOX_SHADOW).get());
    list.Add(ChartRecord(c.members).get());
    SetLastActivePropPage(c.lastActive);
    int pages = 0;
    EPgType opened = epgBase;
    Run(c.start, [&](CXChartPropSheet& sheet) {
      pages = sheet.GetPageCount();
      opened = dynamic_cast<CXBasePropPage*>(sheet.GetActivePage())->getPgType();
    });
    EXPECT_EQ(pages, c.pages) << c.members << " " << c.start;
    EXPECT_EQ(opened, c.opened) << c.members << " " << c.start;
  }
}

TEST_F(ChartSheetTest, TheSheetAppliesToTheSubChartsOwnPropertiesOrToEverySubChart) {
  struct Case {
    int radio;
    EApplyMode mode;
  } const cases[] = {{0, eamSubChartOwn},
                     {CXNewPropSheet::IDC_SCOPE_CHART, eamAllSubCharts},
                     {CXNewPropSheet::IDC_SCOPE_SUBCHART, eamSubChartOwn}};
  for (const Case& c : cases) {
    sink.modes.clear();
    list.RemoveAll();
    list.Add(Made(XP_BOX).get());
    Run(epgBoxFormat, [&](CXChartPropSheet& sheet) {
      if (c.radio == CXNewPropSheet::IDC_SCOPE_SUBCHART) sheet.SendMessage(WM_COMMAND, CXNewPropSheet::IDC_SCOPE_CHART, CXButton::kFromButton);
      if (c.radio) sheet.SendMessage(WM_COMMAND, WPARAM(c.radio), CXButton::kFromButton);
    });
    ASSERT_EQ(sink.modes.size(), 1u) << c.radio;
    EXPECT_EQ(sink.modes[0], c.mode) << c.radio;
  }
}

TEST_F(ChartSheetTest, AnUndefinedFillShowsWhiteAndColoursReachTheChartOnlyOnceTheyChanged) {
  list.Add(ChartRecord(0xFC, 0xFF000000).get());
  COLORREF shownFill = 0;
  bool entireChartOnly = false;
  RunOnArrows([&](CXSubchartArrowPg& page) {
    shownFill = dynamic_cast<CColorPicker&>(*CXBasePicker::FromDlgItem(&page, CXSubchartArrowPg::IDC_FILL)).GetColor();
    // While the arrow page shows, the sheet applies to every sub-chart.
    CWnd* sheet = page.getOwner();
    entireChartOnly = CButton(sheet->GetDlgItem(CXNewPropSheet::IDC_SCOPE_CHART)->GetSafeHwnd()).GetCheck() == BST_CHECKED &&
                      !sheet->GetDlgItem(CXNewPropSheet::IDC_SCOPE_SUBCHART)->IsWindowEnabled();
  });
  EXPECT_EQ(shownFill, 0xFFFFFFu);
  EXPECT_TRUE(entireChartOnly);
  ASSERT_EQ(sink.charts.size(), 1u);
  EXPECT_EQ(sink.charts[0]->GetMembers() & CChartStyle::M_USE_BOX_COLORS, 0);

  sink.charts.clear();
  list.RemoveAll();
  list.Add(ChartRecord(0xFC, 0xFF000000).get());
  RunOnArrows([&](CXSubchartArrowPg& page) {
    dynamic_cast<CColorPicker&>(*CXBasePicker::FromDlgItem(&page, CXSubchartArrowPg::IDC_BORDER)).SetColor(0x00FF00);
    page.SendMessage(UM_SELENDOK, 0, CXSubchartArrowPg::IDC_BORDER);
  });
  ASSERT_EQ(sink.charts.size(), 1u);
  const CChartStyle& applied = ChartOf(sink.charts[0].get());
  EXPECT_EQ(applied.members & CChartStyle::M_USE_BOX_COLORS, CChartStyle::M_USE_BOX_COLORS);
  EXPECT_EQ(applied.arrowBorderColor, 0x00FF00u);
  EXPECT_EQ(applied.arrowFillColor, 0xFFFFFFu);
}

TEST_F(ChartSheetTest, AStyleAndALabelChosenReachTheChartWithTheOrientationChosenBeside) {
  list.Add(ChartRecord(0xFC).get());
  list.Add(Made(XP_TEXT).get());
  Run(epgOrientation, [&](CXChartPropSheet& sheet) {
    CWnd& orientation = *sheet.GetActivePage();
    ClickChartButton(orientation, CXOrientationPg::IDC_LEFT_TO_RIGHT);
    sheet.SetActivePage(sheet.GetPageCount() - 1);
    CWnd& arrows = *sheet.GetActivePage();
    ChartButton(arrows, CXSubchartArrowPg::IDC_ARROW_FIRST + 1).SetCheck(BST_UNCHECKED);
    ChartButton(arrows, CXSubchartArrowPg::IDC_ARROW_FIRST + 2).SetCheck(BST_CHECKED);
    ClickChartButton(arrows, CXSubchartArrowPg::IDC_ARROW_FIRST + 2);
    ChartButton(arrows, CXSubchartArrowPg::IDC_SHOW_LABEL).SetCheck(BST_CHECKED);
    ClickChartButton(arrows, CXSubchartArrowPg::IDC_SHOW_LABEL);
    CComboBox(arrows.GetDlgItem(CXSubchartArrowPg::IDC_LABEL_FORMAT)->GetSafeHwnd()).SetCurSel(1);
    ChooseLabelFormat(arrows);
    ChartButton(arrows, CXSubchartArrowPg::IDC_POSITION_LEFT).SetCheck(BST_UNCHECKED);
    ChartButton(arrows, CXSubchartArrowPg::IDC_POSITION_RIGHT).SetCheck(BST_CHECKED);
    ClickChartButton(arrows, CXSubchartArrowPg::IDC_POSITION_RIGHT);
  });
  ASSERT_EQ(sink.charts.size(), 1u);
  const CChartStyle& applied = ChartOf(sink.charts[0].get());
  EXPECT_EQ(applied.members, LONG(0x0C | CChartStyle::M_ARROW_STYLE | CChartStyle::M_DRILL_LABEL | CChartStyle::M_LABEL_RIGHT));
  EXPECT_EQ(applied.mapOrientation, 1);
  EXPECT_EQ(applied.arrowStyle, 2);
  EXPECT_EQ(applied.drillLabel, CChartStyle::DRILL_NUMBER);
  EXPECT_EQ(applied.labelRight, 1);
}

TEST_F(ChartSheetTest, TwoLabelsDisableThePositionAndOneNameOnTheRightIsDrawnFromTheCentre) {
  list.Add(ChartRecord(0xFC).get());
  struct Case {
    int format;
    bool position;
  } const cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
  int textLeft[2] = {-1, -1};
  RunOnArrows([&](CXSubchartArrowPg& page) {
    ChartButton(page, CXSubchartArrowPg::IDC_SHOW_LABEL).SetCheck(BST_CHECKED);
    ClickChartButton(page, CXSubchartArrowPg::IDC_SHOW_LABEL);
    for (const Case& c : cases) {
      CComboBox(page.GetDlgItem(CXSubchartArrowPg::IDC_LABEL_FORMAT)->GetSafeHwnd()).SetCurSel(c.format);
      ChooseLabelFormat(page);
      EXPECT_EQ(bool(page.GetDlgItem(CXSubchartArrowPg::IDC_POSITION_RIGHT)->IsWindowEnabled()), c.position) << c.format;
    }
    CComboBox(page.GetDlgItem(CXSubchartArrowPg::IDC_LABEL_FORMAT)->GetSafeHwnd()).SetCurSel(0);
    ChooseLabelFormat(page);
    // The label's ink: what the preview with the label has that the one without has not.
    const auto sample = [&](bool label) {
      ChartButton(page, CXSubchartArrowPg::IDC_SHOW_LABEL).SetCheck(label ? BST_CHECKED : BST_UNCHECKED);
      ClickChartButton(page, CXSubchartArrowPg::IDC_SHOW_LABEL);
      QImage image(160, 120, QImage::Format_ARGB32);
      image.fill(Qt::white);
      CPainterDevice device(&image, 96, 96);
      CDC dc(&device);
      page.drawSample(&dc, CRect(0, 0, 160, 120));
      return image;
    };
    for (int right = 0; right < 2; ++right) {
      ChartButton(page, CXSubchartArrowPg::IDC_POSITION_LEFT).SetCheck(right ? BST_UNCHECKED : BST_CHECKED);
      ChartButton(page, CXSubchartArrowPg::IDC_POSITION_RIGHT).SetCheck(right ? BST_CHECKED : BST_UNCHECKED);
      ClickChartButton(page, right ? CXSubchartArrowPg::IDC_POSITION_RIGHT : CXSubchartArrowPg::IDC_POSITION_LEFT);
      const QImage plain = sample(false), labelled = sample(true);
      for (int x = 0; x < plain.width() && textLeft[right] < 0; ++x)
        for (int y = 0; y < plain.height(); ++y)
          if (plain.pixel(x, y) != labelled.pixel(x, y)) {
            textLeft[right] = x;
            break;
          }
    }
  });
  EXPECT_GE(textLeft[0], 6);
  EXPECT_LT(textLeft[0], 40);
  EXPECT_GE(textLeft[1], 160 / 2 + 12);
}

TEST(ChartPlaceholderTest, APlaceholderIsKeptOnlyWhereItsPageCanStand) {
  struct Case {
    EPgType type;
    bool plain;
    bool kept;
  } const cases[] = {{epgBoxFormat, false, false}, {epgLineFormat, false, false}, {epgFont, false, false},
                     {epgAlignment, false, false}, {EPgType(18), false, false},  {epgSizing, false, true},
                     {epgSizing, true, false},     {epgPicture, true, false},    {epgShadow, true, true},
                     {epgIcons, true, true},       {epgSubchartArrows, false, true}};
  for (const Case& c : cases) EXPECT_EQ(CXDummyPg::keeps(c.type, c.plain), c.kept) << c.type << " " << c.plain;
  CXDummyPg page(epgIcons, 0);
  EXPECT_EQ(page.getPgType(), epgIcons);
  EXPECT_EQ(page.getXPropId(), EXProperty(-1));
  EXPECT_TRUE(page.doApply());
}

}  // namespace
