// The Legend and Table tools and the legend and table property commands on the sample's chart:
// each tool opens its sheet at once; a table comes with the sizes of its counts, a cancelled
// legend leaves nothing behind, and each sheet's OK is one undo step. A table is edited in place
// through its grid: cells, borders and a cell's properties.
#include <QApplication>
#include <QTimer>
#include <QLineEdit>
#include <functional>

#include "ToolFixture.h"
#include "Widgetry/XPropInfo.h"
#include "VLZtxx/records/CDrawingTableItemStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/free/CZTTableView.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/TableCellPropEvent.h"
#include "controllers/TableEditController.h"
#include "document/ModelProperties.h"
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

  ran = false;
  OnNextSheet([](CPropertySheet& sheet) {
    Type(sheet, kColumnsEdit, u"2");
    Type(sheet, kRowsEdit, u"3");
  }, IDOK, &ran);
  Run(view, kTableProperties);
  Pump();
  ASSERT_TRUE(ran);
  const CDrawingStyle refitted = PlaceOf(Objects<CZTFreeObjTable>().back());
  EXPECT_NEAR(refitted.rect.right - refitted.rect.left, 1.4, 1e-6) << "the two columns left";
  EXPECT_NEAR(refitted.rect.bottom - refitted.rect.top, 0.9, 1e-6) << "a new row of 0.3";
  EXPECT_EQ(Steps(), steps + 3);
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

  // Apply, then OK: the insertion is the first step and the second apply a step of its own.
  constexpr int kApply = 1251;
  const int before = Steps();
  ran = false;
  OnNextSheet([](CPropertySheet& sheet) {
    sheet.GetActivePage()->SendMessage(WM_COMMAND, MAKEWPARAM(kAddEntry, BN_CLICKED), 0);
    sheet.SendMessage(WM_COMMAND, kApply, 0);
    sheet.GetActivePage()->SendMessage(WM_COMMAND, MAKEWPARAM(kAddEntry, BN_CLICKED), 0);
  }, IDOK, &ran);
  Choose(kLegendTool);
  Pump();
  ASSERT_TRUE(ran);
  EXPECT_EQ(Objects<CZTLegend>().size(), legends + 1);
  EXPECT_EQ(Steps(), before + 2);
  EXPECT_EQ(UndoText(), UndoOf("Legend Properties"));
  document->GetModel().Undo();
  Pump();
  EXPECT_EQ(UndoText(), UndoOf("Insert legend object"));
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

TEST_F(LegendTableToolsTest, InTheLegendKeysToolAClickPicksAnotherKeyItsTextEditsAndAClickElsewhereLeaves) {
  const std::vector<CZTLegend*> legends = Objects<CZTLegend>();
  ASSERT_EQ(legends.size(), 1u);
  std::vector<CZTLegendItem*> keys;
  for (CZTLegendItem* key : legends.front()->GetLegendItemList()) keys.push_back(key);
  ASSERT_GE(keys.size(), 2u);
  const auto textOf = [this](CZTLegendItem* key) {
    CDRect text = key->GetInnerRect();
    view->ABStoDP(text);
    return QPoint(int((text.left + text.right) / 2), int((text.top + text.bottom) / 2));
  };
  Select(keys[0]);
  view->SendMessage(UM_SETTOOL, WPARAM(kLegendKeysTool), 0);
  Pump();
  ASSERT_EQ(Kind(), kLegendKeysTool);
  const QPoint second = textOf(keys[1]);
  QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, second);
  Pump();
  EXPECT_EQ(Kind(), kLegendKeysTool) << "the first click only picks the key";
  ASSERT_TRUE(view->GetSelection()->GetActiveElement());
  EXPECT_EQ(view->GetSelection()->GetActiveElement()->GetXObj(), keys[1]->GetXObj());
  QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, second);
  Pump();
  EXPECT_EQ(Kind(), 10) << "a click on the picked key's text edits it";
}

// A new table of three columns and two rows, selected, edited through its grid.
class TableEditingTest : public LegendTableToolsTest {
protected:
  CZTFreeObjTable* NewTable() {
    bool ran = false;
    OnNextSheet([](CPropertySheet& sheet) {
      Type(sheet, kColumnsEdit, u"3");
      Type(sheet, kRowsEdit, u"2");
    }, IDOK, &ran);
    Choose(kTableTool);
    Pump();
    EXPECT_TRUE(ran);
    const std::vector<CZTFreeObjTable*> tables = Objects<CZTFreeObjTable>();
    if (tables.empty()) return nullptr;
    Select(tables.back());
    return tables.back();
  }
  // The middle of grid cell (row, col) of a table whose columns and rows are all alike.
  QPoint CellMiddle(CZTFreeObjTable* table, int row, int col) const {
    CDRect inner = table->GetInnerRect();
    view->ABStoDP(inner);
    const double width = inner.Width() / table->GetColumnsCount(), height = inner.Height() / table->GetRowsCount();
    return QPoint(int(inner.left + (col - 0.5) * width), int(inner.top + (row - 0.5) * height));
  }
  // A click into the cell starts the table editor there, unless it runs.
  CTableEditController* Edit(CZTFreeObjTable* table, int row, int col) {
    if (Kind() != CTableEditController::kKind) {
      QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, CellMiddle(table, row, col));
      Pump();
    }
    return dynamic_cast<CTableEditController*>(Tool());
  }
  static XChDrawingTableItem* Item(CZTFreeObjTable* table, int row, int col) {
    XPtr<XChDrawingTableItem> item;
    table->GetXDrawing()->GetTable()->GetItem(row - 1, col - 1, &item);
    return item.get();
  }
  static CString Text(CZTFreeObjTable* table, int row, int col, bool expanded) {
    XVariant text;
    Item(table, row, col)->GetText(text, expanded);
    return CString(text.GetText());
  }
  // The kit's cell editor opened on the cell by a double click in the grid.
  static QLineEdit* OpenCellEditor(CZTTableView& grid, ROWCOL row, ROWCOL col) {
    QWidget* cells = grid.GetSafeHwnd()->findChild<QWidget*>("qt_scrollarea_viewport");
    if (!cells) return nullptr;
    const CRect cell = grid.CalcRectFromRowCol(row, col, row, col);
    const QPoint at = cells->mapFrom(grid.GetSafeHwnd(), QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    QTest::mouseClick(cells, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(cells, Qt::LeftButton, Qt::NoModifier, at);
    return grid.GetSafeHwnd()->findChild<QLineEdit*>();
  }
  static std::vector<double> Sizes(CZTFreeObjTable* table, bool columns) {
    CDrawingTableStyle style(CDrawingTableStyle::kAllMembers);
    table->GetXDrawing()->GetTable()->GetTableStyle(style);
    std::vector<double> sizes;
    for (DWORD i = 0; i < (columns ? style.columnCount : style.rowCount); ++i)
      sizes.push_back(columns ? style.GetColumnWidth(i) : style.GetRowHeight(i));
    return sizes;
  }
  double Inches(int pixels, bool columns) const {
    const CDSize size = view->DPtoABS(columns ? pixels : 0, columns ? 0 : pixels);
    return columns ? size.cx : size.cy;
  }
};

TEST_F(TableEditingTest, AClickIntoASelectedTableShowsItsGridOnTheCellAndBecomesTheOneTableEditor) {
  CZTFreeObjTable* table = NewTable();
  ASSERT_TRUE(table);
  CTableEditController* editor = Edit(table, 2, 3);
  ASSERT_TRUE(editor);
  EXPECT_EQ(app.GetActiveTableEditor(), editor);
  EXPECT_EQ(table->GetEditController(), editor);
  CZTTableView* grid = editor->GetGridView();
  ASSERT_TRUE(grid);
  EXPECT_TRUE(grid->IsWindowVisible());
  ROWCOL row = 0, col = 0;
  grid->GetCurrentCell(&row, &col);
  EXPECT_EQ(row, 2u);
  EXPECT_EQ(col, 3u) << "the starting click lands on its cell";

  // A click off the table ends editing; the hub and the table forget the editor.
  const std::optional<QPoint> empty = EmptyPlace();
  ASSERT_TRUE(empty);
  QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, *empty);
  Pump();
  EXPECT_EQ(Kind(), 0);
  EXPECT_EQ(app.GetActiveTableEditor(), nullptr);
  EXPECT_EQ(table->GetEditController(), nullptr);
}

TEST_F(TableEditingTest, ATypedCellIsOneEditCellStepAndAnUnchangedOneNoneShowingItsTagsExpanded) {
  CZTFreeObjTable* table = NewTable();
  ASSERT_TRUE(table);
  CTableEditController* editor = Edit(table, 1, 2);
  ASSERT_TRUE(editor && editor->GetGridView());
  CZTTableView& grid = *editor->GetGridView();
  const int steps = Steps();
  QLineEdit* typing = OpenCellEditor(grid, 1, 2);
  ASSERT_TRUE(typing);
  typing->setText("Budget [$TODAY]");
  QTest::keyClick(typing, Qt::Key_Return);
  Pump();
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Edit Cell"));
  EXPECT_EQ(Text(table, 1, 2, false), CString(u"Budget [$TODAY]"));
  const CString expanded = Text(table, 1, 2, true);
  ASSERT_EQ(expanded.Find(u"[$"), -1);

  // The cell left as it was stored: no step, and the grid shows the expanded text again.
  const struct {
    ROWCOL col;
    const char16_t* typed;
    CString shown;
  } cases[] = {{2, u"Budget [$TODAY]", expanded}, {1, u"", CString()}};
  for (const auto& c : cases) {
    grid.SetValueRange(CGXRange(1, c.col), CString(c.typed));
    editor->OnTableEndEditing(1, c.col);
    EXPECT_EQ(Steps(), steps + 1) << c.col;
    EXPECT_EQ(grid.GetValueRowCol(1, c.col), c.shown) << c.col;
  }
}

TEST_F(TableEditingTest, TheResizingRuleKeepsTheNeighbourAndTheLeastSize) {
  constexpr int least = CZTTableView::nMinColWidth;
  const struct {
    int asked, before, withNext, kept;
  } cases[] = {
      {96, 48, 96, 90},  // onto the next one's far edge: the next keeps the least size and a pixel
      {91, 48, 96, 90},  {90, 48, 96, 90}, {60, 48, 96, 60},
      {94, 93, 96, 93},  // already closer than that: it keeps its width
      {2, 40, 96, 5},    {2, 3, 96, 3},    // below the least: the least, or the narrower width it had
      {200, 48, 0, 200}, // the last one has no neighbour
  };
  for (const auto& c : cases)
    EXPECT_EQ(CTableEditController::ClampTrackedSize(c.asked, c.before, c.withNext, least), c.kept)
        << c.asked << " " << c.before << " " << c.withNext;
}

TEST_F(TableEditingTest, ADraggedBorderIsOneResizeStepThatKeepsTheTablesSizeAndEndsEditing) {
  CZTFreeObjTable* table = NewTable();
  ASSERT_TRUE(table);
  const CDrawingStyle place = PlaceOf(table);
  const struct {
    bool columns;
    uint32_t index;
    int by;  // pixels added to the border's size; past the next one's far edge when large
  } cases[] = {{true, 1, 1000}, {true, 2, -1000}, {false, 1, 1000}, {true, 2, 7}, {true, 3, -7}};
  for (const auto& c : cases) {
    const std::string label = std::to_string(c.columns) + " " + std::to_string(c.index) + " " + std::to_string(c.by);
    CTableEditController* editor = Edit(table, 1, 1);
    ASSERT_TRUE(editor && editor->GetGridView()) << label;
    CZTTableView& grid = *editor->GetGridView();
    const auto sizeOf = [&](ROWCOL i) { return c.columns ? grid.GetColWidth(i) : grid.GetRowHeight(i); };
    const int before = sizeOf(c.index), next = sizeOf(c.index + 1);
    const size_t count = Sizes(table, c.columns).size();
    const bool last = c.index == count;
    const int kept = CTableEditController::ClampTrackedSize(before + c.by, before, last ? 0 : before + next, 5);
    // Every size is taken from the grid again; the next one gives or takes what the border moved.
    std::vector<double> expected;
    for (ROWCOL i = 1; i <= count; ++i)
      expected.push_back(Inches(i == c.index ? kept : i == c.index + 1 ? next + before - kept : sizeOf(i), c.columns));
    const int steps = Steps();
    CSize size(c.columns ? before + c.by : 0, c.columns ? 0 : before + c.by);
    editor->OnTableEndTracking(c.columns ? 0 : c.index, c.columns ? c.index : 0,
                               c.columns ? IXTableEditor::kColumnTracked : IXTableEditor::kRowTracked, &size);
    EXPECT_EQ(c.columns ? size.cx : size.cy, kept) << label;
    if (c.by == 1000) EXPECT_EQ(next + before - kept, CZTTableView::nMinColWidth + 1) << label;
    EXPECT_EQ(Steps(), steps + 1) << label;
    EXPECT_EQ(UndoText(), UndoOf("Resize object(s)")) << label;
    const std::vector<double> sizes = Sizes(table, c.columns);
    ASSERT_EQ(sizes.size(), expected.size()) << label;
    for (size_t i = 0; i < sizes.size(); ++i) EXPECT_NEAR(sizes[i], expected[i], 1e-9) << label << " at " << i;
    const CDrawingStyle now = PlaceOf(table);
    EXPECT_NEAR(now.rect.right - now.rect.left, place.rect.right - place.rect.left, 1.0 / 96)
        << label << ": the table keeps its size";
    EXPECT_NEAR(now.rect.bottom - now.rect.top, place.rect.bottom - place.rect.top, 1.0 / 96) << label;
    Pump();
    EXPECT_EQ(Kind(), 0) << label << ": every resize ends editing";
  }

  // The hidden headers' borders change nothing and keep the editor.
  CTableEditController* editor = Edit(table, 1, 1);
  ASSERT_TRUE(editor);
  const int steps = Steps();
  for (const int kind : {int(IXTableEditor::kColumnTracked), int(IXTableEditor::kRowTracked)}) {
    CSize size(40, 40);
    editor->OnTableEndTracking(0, 0, kind, &size);
  }
  Pump();
  EXPECT_EQ(Steps(), steps);
  EXPECT_EQ(Kind(), CTableEditController::kKind);
}

TEST_F(TableEditingTest, AnotherTableEditorOrAForcedCloseEndsThisOneAndAForcedCloseKeepsTheTypedCell) {
  struct COtherEditor : IXTableEditor {
    void ResetTable() override {}
    void ResetGridView() override {}
    CZTTableView* GetGridView() override { return nullptr; }
    CZTFreeObjTable* GetEditedTable() override { return nullptr; }
    void OnTableEndTracking(uint32_t, uint32_t, int, CSize*) override {}
    void OnTableEndEditing(uint32_t, uint32_t) override {}
    void ShowCellContextMenu(uint32_t, uint32_t) override {}
    void OnDeActivateTableEditor(XChartApp*) override { ++closed; }
    bool IsInactive() override { return false; }
    int closed = 0;
  } other;
  CZTFreeObjTable* table = NewTable();
  ASSERT_TRUE(table);
  ASSERT_TRUE(Edit(table, 1, 1));
  app.ActivateNewTableEditor(&other);
  Pump();
  EXPECT_EQ(Kind(), 0);
  EXPECT_EQ(app.GetActiveTableEditor(), &other) << "the closed editor leaves the new one active";
  EXPECT_EQ(other.closed, 0);
  app.ActivateNewTableEditor(nullptr);
  EXPECT_EQ(other.closed, 1);

  CTableEditController* editor = Edit(table, 2, 2);
  ASSERT_TRUE(editor && editor->GetGridView());
  const int steps = Steps();
  QLineEdit* typing = OpenCellEditor(*editor->GetGridView(), 2, 2);
  ASSERT_TRUE(typing);
  typing->setText("Pending");
  g_fnForceCloseActiveTableEditor();
  Pump();
  EXPECT_EQ(Kind(), 0);
  EXPECT_EQ(app.GetActiveTableEditor(), nullptr);
  EXPECT_EQ(Text(table, 2, 2, false), CString(u"Pending"));
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(TableEditingTest, CellPropertiesOpenOnTheCurrentCellAndTheirOkIsOneCellPropertiesStep) {
  CZTFreeObjTable* table = NewTable();
  ASSERT_TRUE(table);
  CTableEditController* editor = Edit(table, 1, 3);
  ASSERT_TRUE(editor);
  const int steps = Steps();
  bool ran = false;
  CString caption;
  OnNextSheet([&caption](CPropertySheet& sheet) { sheet.GetWindowText(caption); }, IDCANCEL, &ran);
  editor->ShowCellContextMenu(1, 3);
  Pump();
  EXPECT_TRUE(ran);
  EXPECT_EQ(caption, CString(u"Cell Properties"));
  EXPECT_EQ(Steps(), steps);

  CTableCellPropEvent cell(&document->GetModel(), Item(table, 1, 3));
  CTextStyle red(CTextStyle::M_COLOR);
  red.color = RGB(200, 0, 0);
  CStdPropList changes;
  changes.Add(MakeProperty(XP_TEXT, red).get());
  EXPECT_TRUE(cell.onApply(&changes, EApplyMode(0)));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(UndoText(), UndoOf("Cell Properties"));
  CTextStyle now(CTextStyle::M_COLOR);
  ASSERT_TRUE(Item(table, 1, 3)->GetTextStyle(now));
  EXPECT_EQ(now.color, RGB(200, 0, 0));
  CTextStyle other(CTextStyle::M_COLOR);
  ASSERT_TRUE(Item(table, 1, 2)->GetTextStyle(other));
  EXPECT_NE(other.color, RGB(200, 0, 0)) << "only the cell";
}

TEST_F(TableEditingTest, PropertiesOnALoneLegendOrTableOpensItsOwnSheet) {
  constexpr UINT kProperties = 279;
  CZTFreeObjTable* table = NewTable();
  ASSERT_TRUE(table);
  const std::vector<CZTLegend*> legends = Objects<CZTLegend>();
  ASSERT_EQ(legends.size(), 1u);
  const struct {
    CZTFreeObj* object;
    const char16_t* caption;
  } cases[] = {{legends.front(), u"Legend Properties"}, {table, u"Table Properties"}};
  for (const auto& c : cases) {
    Select(c.object);
    bool ran = false;
    CString caption;
    OnNextSheet([&caption](CPropertySheet& sheet) { sheet.GetWindowText(caption); }, IDCANCEL, &ran);
    Run(view, kProperties);
    Pump();
    EXPECT_TRUE(ran) << ToUtf8(c.caption);
    EXPECT_EQ(caption, CString(c.caption));
  }
}

}  // namespace
}  // namespace chartwin
