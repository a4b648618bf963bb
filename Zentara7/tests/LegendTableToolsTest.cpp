// The Legend and Table tools and the legend and table property commands on the sample's chart:
// each tool opens its sheet at once; a table comes with the sizes of its counts, a cancelled
// legend leaves nothing behind, and each sheet's OK is one undo step.
#include <QApplication>
#include <QTimer>
#include <functional>

#include "ToolFixture.h"
#include "Widgetry/XPropInfo.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "document/ZTModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "vlx/XChDrawing.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace chartwin {
namespace {

constexpr UINT kLegendTool = 33179, kTableTool = 33109, kLegendProperties = 33180, kTableProperties = 33184,
               kFormatKey = 33187, kClearKey = 33192, kBoxProperties = 33061;
constexpr int kLegendKeysTool = 5;
// The Table page's count edits, and the Legend page's Add.
constexpr int kRowsEdit = 4685, kColumnsEdit = 4701, kAddEntry = 4657;

class LegendTableToolsTest : public ToolTest {
protected:
  // Runs the steps on the sheet that opens next, then presses the button; the sheet may open
  // only once the tool's request has been taken.
  static void OnNextSheet(std::function<void(CPropertySheet&)> steps, int button, bool* ran) {
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, steps, button, ran] {
      auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!sheet) return;
      poll->stop();
      poll->deleteLater();
      *ran = true;
      steps(*sheet);
      sheet->SendMessage(WM_COMMAND, button, 0);
    });
    poll->start();
  }
  static void Type(CPropertySheet& sheet, int id, const char16_t* text) {
    sheet.GetActivePage()->GetDlgItem(id)->SetWindowText(text);
  }
  template <class Kind>
  std::vector<Kind*> Objects() const {
    std::vector<Kind*> found;
    for (CZTFreeObj* each : view->GetZTChart()->GetFreeObjList())
      if (auto* object = dynamic_cast<Kind*>(each)) found.push_back(object);
    return found;
  }
  int RedoSteps() {
    XPtr<XIterator> steps;
    document->GetXProject()->EnumRedoSteps(&steps);
    return steps ? steps->GetSize() : 0;
  }
  static CDrawingStyle PlaceOf(CZTFreeObj* object) {
    CDrawingStyle style(CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
    dynamic_cast<XChDrawing*>(object->GetXObj())->GetDrawingStyle(style);
    return style;
  }
  void Select(CZTFreeObj* object) {
    view->ClearSelection(true, true);
    view->SetActiveElement(object, true, true, true);
    Pump();
  }
};

TEST_F(LegendTableToolsTest, TheTableToolSizesTheNewTableByItsCountsAndTablePropertiesWidensIt) {
  const size_t tables = Objects<CZTFreeObjTable>().size();
  const int steps = Steps();
  bool ran = false;
  EXPECT_TRUE(StateIn(view, kTableTool).enabled);
  OnNextSheet([](CPropertySheet& sheet) {
    Type(sheet, kColumnsEdit, u"3");
    Type(sheet, kRowsEdit, u"2");
  }, IDOK, &ran);
  Choose(kTableTool);
  Pump();
  ASSERT_TRUE(ran);
  EXPECT_EQ(Kind(), 0);
  const std::vector<CZTFreeObjTable*> made = Objects<CZTFreeObjTable>();
  ASSERT_EQ(made.size(), tables + 1);
  CZTFreeObjTable* table = made.back();
  CDrawingStyle place = PlaceOf(table);
  EXPECT_NEAR(place.rect.right - place.rect.left, 2.1, 1e-6);
  EXPECT_NEAR(place.rect.bottom - place.rect.top, 0.6, 1e-6);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Insert table object"));

  Select(table);
  ASSERT_TRUE(StateIn(view, kTableProperties).enabled);
  ran = false;
  OnNextSheet([](CPropertySheet& sheet) { Type(sheet, kColumnsEdit, u"4"); }, IDOK, &ran);
  Run(view, kTableProperties);
  Pump();
  ASSERT_TRUE(ran);
  const CDrawingStyle wider = PlaceOf(Objects<CZTFreeObjTable>().back());
  EXPECT_NEAR(wider.rect.right - wider.rect.left, 2.8, 1e-6) << "one column of 0.7 more";
  EXPECT_NEAR(wider.rect.left, place.rect.left, 1e-6);
  EXPECT_EQ(Steps(), steps + 2);
  EXPECT_EQ(UndoText(), UndoOf("Table Properties"));
}

TEST_F(LegendTableToolsTest, TheLegendToolCancelledLeavesNoLegendAndNoStepAndOkMakesOneStep) {
  const size_t legends = Objects<CZTLegend>().size();
  const int steps = Steps(), redo = RedoSteps();
  bool ran = false;
  EXPECT_TRUE(StateIn(view, kLegendTool).enabled);
  OnNextSheet([](CPropertySheet&) {}, IDCANCEL, &ran);
  Choose(kLegendTool);
  Pump();
  ASSERT_TRUE(ran);
  EXPECT_EQ(Kind(), 0);
  EXPECT_EQ(Objects<CZTLegend>().size(), legends);
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(RedoSteps(), redo);

  ran = false;
  OnNextSheet([](CPropertySheet& sheet) {
    sheet.GetActivePage()->SendMessage(WM_COMMAND, MAKEWPARAM(kAddEntry, BN_CLICKED), 0);
  }, IDOK, &ran);
  Choose(kLegendTool);
  Pump();
  ASSERT_TRUE(ran);
  const std::vector<CZTLegend*> made = Objects<CZTLegend>();
  ASSERT_EQ(made.size(), legends + 1);
  XChDrawingLegend* legend = dynamic_cast<XChDrawing*>(made.back()->GetXObj())->GetLegend();
  XPtr<XIterator> entries;
  legend->EnumItems(&entries);
  EXPECT_EQ(entries ? entries->GetSize() : 0, 1);
  CDrawingStyle shown(CDrawingStyle::M_HIDDEN);
  dynamic_cast<XChDrawing*>(made.back()->GetXObj())->GetDrawingStyle(shown);
  EXPECT_EQ(shown.hidden, 0) << "OK confirms the new legend";
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Insert legend object"));
  document->GetModel().Undo();
  Pump();
  EXPECT_EQ(Objects<CZTLegend>().size(), legends) << "one undo removes the legend";
}

TEST_F(LegendTableToolsTest, LegendPropertiesCancelledAfterAddingLeavesTheLegendAndTheStepsAsTheyWere) {
  const std::vector<CZTLegend*> legends = Objects<CZTLegend>();
  ASSERT_EQ(legends.size(), 1u) << "the sample's legend";
  XChDrawingLegend* legend = dynamic_cast<XChDrawing*>(legends.front()->GetXObj())->GetLegend();
  const auto count = [legend] {
    XPtr<XIterator> entries;
    legend->EnumItems(&entries);
    return entries ? entries->GetSize() : 0;
  };
  const LONG entries = count();
  const int steps = Steps();
  Select(legends.front());
  ASSERT_TRUE(StateIn(view, kLegendProperties).enabled);
  EXPECT_FALSE(StateIn(view, kTableProperties).enabled);
  bool ran = false;
  CString caption;
  OnNextSheet([&caption](CPropertySheet& sheet) { sheet.GetWindowText(caption); }, IDCANCEL, &ran);
  Run(view, kBoxProperties);
  Pump();
  ASSERT_TRUE(ran);
  EXPECT_EQ(caption, CString(u"Legend Properties")) << "a lone legend's box properties are its own sheet";
  ran = false;
  OnNextSheet([](CPropertySheet& sheet) {
    sheet.GetActivePage()->SendMessage(WM_COMMAND, MAKEWPARAM(kAddEntry, BN_CLICKED), 0);
  }, IDCANCEL, &ran);
  Run(view, kLegendProperties);
  Pump();
  ASSERT_TRUE(ran);
  EXPECT_EQ(count(), entries);
  EXPECT_EQ(Steps(), steps);

  ran = false;
  OnNextSheet([](CPropertySheet& sheet) {
    sheet.GetActivePage()->SendMessage(WM_COMMAND, MAKEWPARAM(kAddEntry, BN_CLICKED), 0);
  }, IDOK, &ran);
  Run(view, kLegendProperties);
  Pump();
  ASSERT_TRUE(ran);
  EXPECT_EQ(count(), entries + 1);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Legend Properties"));
}

TEST_F(LegendTableToolsTest, ClearOnAMiddleKeyDeletesItAndPicksTheNextAndTheLastKeyStays) {
  const std::vector<CZTLegend*> legends = Objects<CZTLegend>();
  ASSERT_EQ(legends.size(), 1u);
  const auto keys = [this] {
    std::vector<vlx::XObj*> found;
    for (CZTLegendItem* key : Objects<CZTLegend>().front()->GetLegendItemList()) found.push_back(key->GetXObj());
    return found;
  };
  const std::vector<vlx::XObj*> before = keys();
  ASSERT_EQ(before.size(), 3u);
  // Leaving the legend-keys tool selects the legend, so each key is picked from the select tool.
  const auto pick = [this](int index) {
    view->SendMessage(UM_SETTOOL, 0, 0);
    Pump();
    CZTLegendItem* key = nullptr;
    int i = 0;
    for (CZTLegendItem* each : Objects<CZTLegend>().front()->GetLegendItemList())
      if (i++ == index) key = each;
    Select(key);
    view->SendMessage(UM_SETTOOL, WPARAM(kLegendKeysTool), 0);
    Pump();
  };
  pick(1);
  ASSERT_EQ(Kind(), kLegendKeysTool);
  EXPECT_TRUE(StateIn(view, kFormatKey).enabled);
  ASSERT_TRUE(StateIn(view, kClearKey).enabled);
  bool ran = false;
  CString caption;
  OnNextSheet([&caption](CPropertySheet& sheet) { sheet.GetWindowText(caption); }, IDCANCEL, &ran);
  Run(view, kFormatKey);
  Pump();
  EXPECT_TRUE(ran);
  EXPECT_EQ(caption, CString(u"Format Legend Key Properties"));
  // The legend-keys tool's box sheet starts from the property panel's properties.
  struct CKeyPanel {
    explicit CKeyPanel(XChartApp* hub) : info(CXPropInfo::createGlobalPropInfo(hub)) {}
    ~CKeyPanel() { CXPropInfo::releaseGlobalPropInfo(); }
    CXPropInfo* info;
  } panel(&app);
  panel.info->setPropAgent(Tool());
  panel.info->refreshAnalyzer();
  ran = false;
  OnNextSheet([&caption](CPropertySheet& sheet) { sheet.GetWindowText(caption); }, IDCANCEL, &ran);
  Run(view, kBoxProperties);
  Pump();
  EXPECT_TRUE(ran);
  EXPECT_EQ(caption, CString(u"Legend Key Properties")) << "the box sheet of the legend-keys tool";

  const int steps = Steps();
  int asked = 0;
  CMessageBoxScript yes([&asked](const MessageBoxRequest&) { return ++asked, IDYES; });
  Run(view, kClearKey);
  Pump();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Delete legend item"));
  const std::vector<vlx::XObj*> after = keys();
  ASSERT_EQ(after.size(), 2u);
  const CZTElement* active = view->GetSelection()->GetActiveElement();
  ASSERT_TRUE(active);
  EXPECT_EQ(active->GetXObj(), after[1]) << "the key that followed the deleted one";

  pick(0);
  Run(view, kClearKey);
  Pump();
  ASSERT_EQ(keys().size(), 1u);
  pick(0);
  EXPECT_FALSE(StateIn(view, kClearKey).enabled) << "a legend keeps its last key";
  Run(view, kClearKey);
  Pump();
  EXPECT_EQ(keys().size(), 1u);
}

}  // namespace
}  // namespace chartwin
