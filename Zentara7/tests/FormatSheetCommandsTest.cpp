// The chart view's line and chart sheets over the sample in real chart windows: Line Properties,
// Properties on a line and the chart commands open their sheets on their pages, OK writes one
// "Change properties" step that Undo takes back, and Cancel leaves the undo list as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "ToolFixture.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "Widgetry/BkgndPicker.h"
#include "Widgetry/ColorPicker.h"
#include "Widgetry/FormatPickers.h"
#include "Widgetry/XPropInfo.h"
#include "ZT5Wizard/FormatSheets.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "document/ModelProperties.h"
#include "platform/ui/Controls.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/XChart.h"

namespace chartwin {
namespace {

struct CSheetCommandsPanel {
  CXPropInfo* panel;
  explicit CSheetCommandsPanel(XChartApp* hub) : panel(CXPropInfo::createGlobalPropInfo(hub)) {}
  ~CSheetCommandsPanel() { CXPropInfo::releaseGlobalPropInfo(); }
  CSheetCommandsPanel(const CSheetCommandsPanel&) = delete;
  CSheetCommandsPanel& operator=(const CSheetCommandsPanel&) = delete;
};

// The controls of the sheets' pages and of the sheet's scope.
enum : int {
  kBoxFill = 4077,
  kLineColor = 4574,
  kLineWeight = 4579,
  kLeftToRight = 4508,
  kFirstArrow = 1269,
  kShowLabel = 4780,
  kLabelFormat = 4739,
  kPositionLeft = 4781,
  kPositionRight = 4782,
  kScopeSelection = 1252,
  kScopeSubChart = 1253,
  kScopeChart = 1254,
};

bool Checked(CWnd& window, int id) {
  CWnd* item = window.GetDlgItem(id);
  return item && CButton(item->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void ClickSheetButton(CWnd& page, int id) {
  page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
}

class FormatSheetCommandsTest : public ToolTest {
protected:
  void SetUp() override {
    ToolTest::SetUp();
    global = std::make_unique<CSheetCommandsPanel>(&app);
    global->panel->setPropAgent(Tool());
    SetLastActivePropPage(EXProperty(-1));
  }
  void TearDown() override {
    global.reset();
    ToolTest::TearDown();
  }
  // A shown piece of a connecting line, selected.
  CZTElement* SelectConnector() {
    CZTElementList segments(false);
    view->GetZTChart()->GetConnectLineSegmentList(segments);
    CZTElement* chosen = nullptr;
    for (CZTElement* element : segments)
      if (auto* segment = dynamic_cast<CZTConnectorSegment*>(element); !chosen && segment && !segment->IsHidden())
        chosen = segment;
    EXPECT_TRUE(chosen);
    if (!chosen) return nullptr;
    CZTElementList one(false);
    one.AddTail(chosen);
    view->SelectElements(one, true);
    Pump();
    return chosen;
  }
  // Runs the command; the steps see the sheet it opened, which then ends with `end`.
  void RunSheet(UINT command, UINT end, const std::function<void(CPropertySheet&)>& steps) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
      auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      ASSERT_NE(sheet, nullptr);
      opened = true;
      steps(*sheet);
      sheet->SendMessage(WM_COMMAND, end, 0);
    });
    view->SendMessage(WM_COMMAND, command, 0);
    Pump();
    EXPECT_TRUE(opened) << command;
  }
  CChartStyle ChartStyle() {
    CChartStyle style;
    EXPECT_TRUE(view->GetXChart()->GetChartStyle(style));
    return style;
  }
  std::unique_ptr<CSheetCommandsPanel> global;
};

TEST_F(FormatSheetCommandsTest, LinePropertiesAndPropertiesOnALineOpenTheLineSheetAndOkIsOneStep) {
  for (const UINT command : {33062u, 279u}) {
    SCOPED_TRACE(command);
    CZTElement* segment = SelectConnector();
    ASSERT_TRUE(segment);
    XPtr<vlx::XObj> connector(segment->GetXObj());
    const auto lineNow = [&] { return dynamic_cast<CLineStyle&>(*ReadProperty(connector.get(), XP_LINE)); };
    const CLineStyle before = lineNow();
    const int steps = Steps();
    bool selectionScope = false;
    RunSheet(command, IDOK, [&](CPropertySheet& sheet) {
      selectionScope = Checked(sheet, kScopeSelection);
      CWnd* page = sheet.GetActivePage();
      ASSERT_TRUE(page && page->GetDlgItem(kLineColor));
      dynamic_cast<CColorPicker&>(*CXBasePicker::FromDlgItem(page, kLineColor)).SetColor(RGB(255, 0, 0));
      page->SendMessage(UM_SELENDOK, 0, kLineColor);
      dynamic_cast<CXLineWidthPicker&>(*CXBasePicker::FromDlgItem(page, kLineWeight)).setLineWidth(4 / 72.0);
      page->SendMessage(UM_SELENDOK, 0, kLineWeight);
    });
    EXPECT_TRUE(selectionScope);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(UndoText(), UndoOf("Change properties"));
    EXPECT_EQ(lineNow().color, RGB(255, 0, 0));
    EXPECT_DOUBLE_EQ(lineNow().width, 4 / 72.0);
    ASSERT_TRUE(document->GetModel().Undo());
    Pump();
    EXPECT_EQ(lineNow().color, before.color);
    EXPECT_DOUBLE_EQ(lineNow().width, before.width);
  }
}

TEST_F(FormatSheetCommandsTest, CancelLeavesTheLineAndTheUndoListAndOnlyBoxesOpenWithoutTheLinesOnlyScope) {
  CZTElement* segment = SelectConnector();
  ASSERT_TRUE(segment);
  XPtr<vlx::XObj> connector(segment->GetXObj());
  const COLORREF before = dynamic_cast<CLineStyle&>(*ReadProperty(connector.get(), XP_LINE)).color;
  const int steps = Steps();
  RunSheet(33062, IDCANCEL, [&](CPropertySheet& sheet) {
    auto* page = sheet.GetActivePage();
    dynamic_cast<CColorPicker&>(*CXBasePicker::FromDlgItem(page, kLineColor)).SetColor(RGB(0, 255, 0));
    page->SendMessage(UM_SELENDOK, 0, kLineColor);
  });
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(dynamic_cast<CLineStyle&>(*ReadProperty(connector.get(), XP_LINE)).color, before);

  CZTElementList boxes(false);
  for (CZTBox* box : Boxes(view))
    if (boxes.IsEmpty() && box->IsSelectable() && !box->IsIntermediate()) boxes.AddTail(box);
  view->SelectElements(boxes, true);
  Pump();
  bool selectionScope = true;
  QTimer::singleShot(0, [&] {
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    ASSERT_NE(sheet, nullptr);
    selectionScope = Checked(*sheet, kScopeSelection);
    sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
  });
  view->SendMessage(WM_COMMAND, 33062, 0);
  EXPECT_FALSE(selectionScope);
}

TEST_F(FormatSheetCommandsTest, TheLineShadowButtonOpensTheLineSheetOnItsShadowPage) {
  ASSERT_TRUE(SelectConnector());
  QString shown;
  RunSheet(32905, IDCANCEL, [&](CPropertySheet& sheet) {
    if (auto* tabs = sheet.GetSafeHwnd()->findChild<QTabBar*>()) shown = tabs->tabText(tabs->currentIndex());
  });
  EXPECT_TRUE(shown.contains(u"Shadow"_qs)) << shown.toStdString();
}

TEST_F(FormatSheetCommandsTest, OrientationLeftToRightIsOneStepAndUndoRestoresTopToBottom) {
  ASSERT_EQ(ChartStyle().mapOrientation, 0);
  const int steps = Steps();
  RunSheet(33108, IDOK, [&](CPropertySheet& sheet) {
    CWnd* page = sheet.GetActivePage();
    ASSERT_TRUE(page && page->GetDlgItem(kLeftToRight));
    ClickSheetButton(*page, kLeftToRight);
  });
  EXPECT_EQ(ChartStyle().mapOrientation, 1);
  EXPECT_EQ(Steps(), steps + 1);
  ASSERT_TRUE(document->GetModel().Undo());
  Pump();
  EXPECT_EQ(ChartStyle().mapOrientation, 0);
}

TEST_F(FormatSheetCommandsTest, SubChartArrowsTakeTheThirdStyleAndANumberLabelOnTheRight) {
  RunSheet(33175, IDOK, [&](CPropertySheet& sheet) {
    CWnd* page = sheet.GetActivePage();
    ASSERT_TRUE(page && page->GetDlgItem(kShowLabel));
    for (int style = 0; style < 5; ++style)
      CButton(page->GetDlgItem(kFirstArrow + style)->GetSafeHwnd()).SetCheck(style == 2);
    ClickSheetButton(*page, kFirstArrow + 2);
    CButton(page->GetDlgItem(kShowLabel)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    ClickSheetButton(*page, kShowLabel);
    CWnd* formats = page->GetDlgItem(kLabelFormat);
    CComboBox(formats->GetSafeHwnd()).SetCurSel(1);
    page->SendMessage(WM_COMMAND, MAKEWPARAM(kLabelFormat, CBN_SELCHANGE), LPARAM(formats->GetSafeHwnd()));
    CButton(page->GetDlgItem(kPositionLeft)->GetSafeHwnd()).SetCheck(BST_UNCHECKED);
    CButton(page->GetDlgItem(kPositionRight)->GetSafeHwnd()).SetCheck(BST_CHECKED);
    ClickSheetButton(*page, kPositionRight);
  });
  const CChartStyle after = ChartStyle();
  EXPECT_EQ(after.arrowStyle, 2);
  EXPECT_EQ(after.drillLabel, CChartStyle::DRILL_NUMBER);
  EXPECT_EQ(after.labelRight, 1);
}

TEST_F(FormatSheetCommandsTest, TheChartsColorAndLinesGiveTheSubChartItsBoxFillInOneStep) {
  XChSubChart* subChart = view->GetXSubChart();
  ASSERT_TRUE(subChart);
  const int steps = Steps();
  RunSheet(33047, IDOK, [&](CPropertySheet& sheet) {
    CWnd* page = sheet.GetActivePage();
    ASSERT_TRUE(page && page->GetDlgItem(kBoxFill));
    dynamic_cast<CMyBkgndPicker&>(*CXBasePicker::FromDlgItem(page, kBoxFill)).SetColor(RGB(255, 0, 0));
    page->SendMessage(UM_SELENDOK, 0, kBoxFill);
  });
  EXPECT_EQ(Steps(), steps + 1);
  const XPtr<XProperty> box = ReadProperty(subChart, XP_BOX);
  ASSERT_TRUE(box);
  EXPECT_EQ(dynamic_cast<CBoxStyle&>(*box).background.color, RGB(255, 0, 0));
}

TEST_F(FormatSheetCommandsTest, OnTheMasterPageTheChartSheetOffersTheEntireChartOnly) {
  for (const bool masterPage : {false, true}) {
    view->SetMasterPageMode(masterPage);
    Pump();
    bool subChartEnabled = !masterPage, chartChecked = masterPage;
    RunSheet(33047, IDCANCEL, [&](CPropertySheet& sheet) {
      subChartEnabled = sheet.GetDlgItem(kScopeSubChart)->IsWindowEnabled();
      chartChecked = Checked(sheet, kScopeChart);
    });
    EXPECT_EQ(subChartEnabled, !masterPage);
    EXPECT_EQ(chartChecked, masterPage);
  }
  view->SetMasterPageMode(false);
}

}  // namespace
}  // namespace chartwin
