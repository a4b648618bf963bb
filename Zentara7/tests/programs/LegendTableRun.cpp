// The Legend and Table tools with the X display's own pointer and keys, in a process of its own,
// the scenario ZT_LEGENDTABLE_SCENARIO names.
// "legend": the Legend tool's sheet opens at once; its Cancel leaves no legend and no undo or redo
// step; then Add, "Managers" typed, Format Key... with a green fill, OK and OK make a legend in one
// "Insert legend object" step, which Ctrl+S saves into the project's file; one Ctrl+Z removes it.
// "formats": Legend Properties on the sample's legend, an entry added and Cancel leave the undo list
// as it was (opened.ztx and cancelled.ztx saved for the caller to compare); then the Conditional
// Formats tab, the format's row checked and OK add an entry linked to it, saved as linked.ztx.
// "keys": a click on a key of the selected legend picks it in the legend-keys tool; Format Key...
// opens the key's sheet; Clear on the middle key, answered Yes, deletes it in one "Delete legend
// item" step and picks the key that followed.
// "table": the Table tool's sheet takes 3 columns and 2 rows and makes a table in one step,
// Table Properties with 4 columns widens it in one more; a click into the selected table shows
// its grid over it, a cell typed and Enter is one "Edit Cell" step (none when it is left as it
// was), and a column border dragged
// far past the next column's right edge is one "Resize object(s)" step that leaves that column
// the least width and a pixel, and ends editing. Beside the project it saves table.ztx for the
// caller to reread. Each check that fails prints "FAIL <what>" on stderr; the exit status is the
// number of failures.
#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QAbstractButton>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QStyle>
#include <QTabBar>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CDrawingTableStyle.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/elements/free/CZTTableView.h"
#include "ZTViewCtrl/XBasePicker.h"
#include "Widgetry/BkgndPicker.h"
#include "controllers/TableEditController.h"
#include "platform/ui/PropertySheet.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"

namespace {

using namespace runchecks;

constexpr UINT kTableTool = 33109, kTableProperties = 33184, kLegendTool = 33179, kLegendProperties = 33180,
               kFormatKeyCommand = 33187, kClearKeyCommand = 33192;
constexpr int kLegendKeysTool = 5;
// The Legend page's Add and Format Key, and the box page's fill picker.
constexpr int kAddEntry = 4657, kFormatKey = 4758, kFillPicker = 4077;
constexpr COLORREF kGreen = RGB(0, 200, 0);
// The legend sheet's Conditional Formats page.
constexpr UINT kConditionalFormatsPage = 5014;
// The Table page's count edits.
constexpr int kRowsEdit = 4685, kColumnsEdit = 4701;

template <class Kind>
std::vector<Kind*> Objects(CZentaraView& view) {
  std::vector<Kind*> found;
  if (CZTChart* chart = view.GetZTChart())
    for (CZTFreeObj* each : chart->GetFreeObjList())
      if (auto* object = dynamic_cast<Kind*>(each)) found.push_back(object);
  return found;
}
std::vector<CZTFreeObjTable*> Tables(CZentaraView& view) { return Objects<CZTFreeObjTable>(view); }

int RedoSteps(XProject* project) {
  XPtr<XIterator> steps;
  return project->EnumRedoSteps(&steps) && steps ? int(steps->GetSize()) : 0;
}

bool ClickIn(CWnd* window, int id) {
  CWnd* control = window ? window->GetDlgItem(id) : nullptr;
  QWidget* widget = control ? control->GetSafeHwnd() : nullptr;
  return widget && CGesture().MoveTo(widget->mapToGlobal(widget->rect().center())).Click().Play();
}

// The visible picker of that id on the sheet takes the colour, as its list's choice would.
bool ChooseFill(CWnd& sheet, COLORREF color) {
  for (QWidget* child : sheet.GetSafeHwnd()->findChildren<QWidget*>()) {
    auto* picker = dynamic_cast<CMyBkgndPicker*>(CWnd::FromHandle(child));
    if (!picker || picker->GetDlgCtrlID() != kFillPicker || !child->isVisible()) continue;
    picker->SetColor(color);
    picker->GetParent()->SendMessage(UM_SELENDOK, 0, LPARAM(kFillPicker));
    return true;
  }
  return false;
}

class CLegendRun {
public:
  explicit CLegendRun(CZentaraView& view) : m_view(view) {}

  void Run() {
    CZentaraDoc* document = DocumentOf(m_view);
    XProject* project = document ? document->GetXProject() : nullptr;
    Check(project != nullptr, "the project opens");
    if (!project) return;
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    Pump();
    const size_t legends = Objects<CZTLegend>(m_view).size();
    const int steps = UndoSteps(project), redo = RedoSteps(project);
    {
      CModalAnswer cancel(QString::fromUtf16(u"Legend Properties"), [](CWnd& sheet) {
        Check(ClickIn(&sheet, IDCANCEL), "xdotool clicks Cancel");
      });
      m_view.PostMessage(WM_COMMAND, kLegendTool, 0);
      Check(WaitUntil([&] { return cancel.answered && !QApplication::activeModalWidget(); }, 60000),
            "the Legend tool's sheet opens at once");
    }
    Pump();
    Check(Objects<CZTLegend>(m_view).size() == legends, "Cancel leaves no legend");
    Check(UndoSteps(project) == steps && RedoSteps(project) == redo, "Cancel leaves no undo or redo step");

    bool keyFormatted = false;
    CModalAnswer make(QString::fromUtf16(u"Legend Properties"), [&keyFormatted](CWnd& window) {
      auto* sheet = dynamic_cast<CPropertySheet*>(&window);
      CWnd* page = sheet ? sheet->GetActivePage() : nullptr;
      Check(ClickIn(page, kAddEntry), "xdotool clicks Add");
      Check(CGesture().Type("Managers").Keys({"Tab"}).Play(), "xdotool types the entry");
      CModalAnswer key(QString::fromUtf16(u"Format Legend Key Properties"), [&keyFormatted](CWnd& keySheet) {
        keyFormatted = ChooseFill(keySheet, kGreen);
        Check(ClickIn(&keySheet, IDOK), "xdotool clicks the key sheet's OK");
      });
      Check(ClickIn(page, kFormatKey), "xdotool clicks Format Key...");
      Check(WaitUntil([&] { return key.answered && QApplication::activeModalWidget() == window.GetSafeHwnd(); }),
            "Format Key... opens the key's sheet");
      Check(ClickIn(sheet, IDOK), "xdotool clicks OK");
    });
    m_view.PostMessage(WM_COMMAND, kLegendTool, 0);
    Check(WaitUntil([&] { return make.answered && !QApplication::activeModalWidget() && UndoSteps(project) > steps; },
                    60000),
          "the sheet's OK makes the legend");
    Check(keyFormatted, "the key's box page takes the green fill");
    const std::vector<CZTLegend*> made = Objects<CZTLegend>(m_view);
    Check(made.size() == legends + 1, "one legend more");
    Check(UndoSteps(project) == steps + 1 && LastUndoStepName(project) == u"Insert legend object",
          "the legend is one step \"Insert legend object\"");
    if (made.size() == legends + 1) CheckEntry(made.back());

    // The keyboard goes to the chart window with a click on the legend; Ctrl+S saves the project
    // into its own file, and Ctrl+Z takes the legend back.
    if (made.size() == legends + 1) {
      const std::filesystem::path file(document->GetPathName().GetString());
      const auto written = std::filesystem::last_write_time(file);
      CDRect place = made.back()->GetDrawRect();
      m_view.ABStoDP(place);
      const QPoint middle(int((place.left + place.right) / 2), int((place.top + place.bottom) / 2));
      Check(CGesture().MoveTo(m_view.GetSafeHwnd()->mapToGlobal(middle)).Click().Keys({"ctrl+s"}).Play(),
            "xdotool presses Ctrl+S");
      Check(WaitUntil([&] { return std::filesystem::last_write_time(file) != written && !document->IsModified(); }),
            "Ctrl+S saves the project");
      Check(CGesture().Keys({"ctrl+z"}).Play(), "xdotool presses Ctrl+Z");
    }
    Check(WaitUntil([&] { return Objects<CZTLegend>(m_view).size() == legends; }), "one Ctrl+Z removes the legend");
  }

private:
  void CheckEntry(CZTLegend* legend) {
    auto* drawing = dynamic_cast<XChDrawing*>(legend->GetXObj());
    XChDrawingLegend* entries = drawing ? drawing->GetLegend() : nullptr;
    XPtr<XChDrawingLegendItem> entry;
    Check(entries && entries->GetItem(0, &entry) && entry, "the legend has an entry");
    if (!entry) return;
    XVariant text;
    entry->GetDisplayText(text);
    Check(CString(text.GetText()) == CString(u"Managers"), "the entry says Managers");
    CBoxStyle key(CBoxStyle::M_BACKGROUND);
    Check(entry->GetBoxStyle(key) && key.background.color == kGreen, "the entry's key is green");
  }

  CZentaraView& m_view;
};

CDrawingStyle PlaceOf(CZTFreeObjTable* table) {
  CDrawingStyle style(CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  table->GetXDrawing()->GetDrawingStyle(style);
  return style;
}

// The Table page of the sheet takes the counts that are given, and xdotool clicks OK.
void AnswerCounts(CWnd& window, const char16_t* columns, const char16_t* rows) {
  auto* sheet = dynamic_cast<CPropertySheet*>(&window);
  CWnd* page = sheet ? sheet->GetActivePage() : nullptr;
  Check(page && page->GetDlgItem(kColumnsEdit) && page->GetDlgItem(kRowsEdit), "the sheet opens on the Table page");
  if (!page || !page->GetDlgItem(kColumnsEdit) || !page->GetDlgItem(kRowsEdit)) return;
  if (columns) page->GetDlgItem(kColumnsEdit)->SetWindowText(columns);
  if (rows) page->GetDlgItem(kRowsEdit)->SetWindowText(rows);
  QWidget* ok = sheet->GetDlgItem(IDOK) ? sheet->GetDlgItem(IDOK)->GetSafeHwnd() : nullptr;
  Check(ok && CGesture().MoveTo(ok->mapToGlobal(ok->rect().center())).Click().Play(), "xdotool clicks OK");
}

// The sample's legend: its sheet cancelled after an entry was added, then an entry added for the
// chart's format from the Conditional Formats tab.
class CFormatsRun {
public:
  explicit CFormatsRun(CZentaraView& view) : m_view(view) {}

  void Run() {
    CZentaraDoc* document = DocumentOf(m_view);
    XProject* project = document ? document->GetXProject() : nullptr;
    const std::vector<CZTLegend*> legends = Objects<CZTLegend>(m_view);
    Check(project && legends.size() == 1, "the sample opens with its legend");
    if (!project || legends.size() != 1) return;
    const std::filesystem::path folder = std::filesystem::path(document->GetPathName().GetString()).parent_path();
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    Select(legends.front());
    SaveProjectCopy(project, folder / "opened.ztx");
    const int steps = UndoSteps(project);
    Check(RunLegendSheet([](CPropertySheet& sheet) {
            Check(ClickIn(sheet.GetActivePage(), kAddEntry), "xdotool clicks Add");
            Check(CGesture().Type("Extra").Keys({"Tab"}).Play(), "xdotool types the entry");
            Check(ClickIn(&sheet, IDCANCEL), "xdotool clicks Cancel");
          }),
          "Legend Properties opens and Cancel closes it");
    Check(UndoSteps(project) == steps, "Cancel after adding an entry leaves no step");
    SaveProjectCopy(project, folder / "cancelled.ztx");

    Select(Objects<CZTLegend>(m_view).front());
    Check(RunLegendSheet([](CPropertySheet& sheet) {
            auto* tabs = sheet.GetSafeHwnd()->findChild<QTabBar*>();
            int index = -1;
            for (int page = 0; page < sheet.GetPageCount(); ++page)
              if (sheet.GetPage(page)->GetTemplateId() == kConditionalFormatsPage) index = page;
            Check(tabs && index >= 0 &&
                      CGesture().MoveTo(tabs->mapToGlobal(tabs->tabRect(index).center())).Click().Play() &&
                      sheet.GetActiveIndex() == index,
                  "xdotool clicks the Conditional Formats tab");
            CPropertyPage* shown = sheet.GetActivePage();
            auto* rows = shown && shown->GetSafeHwnd() ? shown->GetSafeHwnd()->findChild<QListWidget*>() : nullptr;
            QListWidgetItem* first = rows ? rows->item(0) : nullptr;
            Check(first && first->checkState() == Qt::Unchecked, "the sample's format has no entry yet");
            if (first) {
              const QRect row = rows->visualItemRect(first);
              const QPoint mark(row.left() + rows->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 3, row.center().y());
              Check(CGesture().MoveTo(rows->viewport()->mapToGlobal(mark)).Click().Play() && first->checkState() == Qt::Checked,
                    "xdotool checks the format's row");
            }
            Check(ClickIn(&sheet, IDOK), "xdotool clicks OK");
          }),
          "Legend Properties opens and OK closes it");
    Check(UndoSteps(project) == steps + 1 && LastUndoStepName(project) == u"Legend Properties",
          "the entry is one step \"Legend Properties\"");
    SaveProjectCopy(project, folder / "linked.ztx");
  }

private:
  void Select(CZTLegend* legend) {
    m_view.ClearSelection(true, true);
    m_view.SetActiveElement(legend, true, true, true);
    Pump();
  }
  bool RunLegendSheet(const std::function<void(CPropertySheet&)>& steps) {
    CModalAnswer answer(QString::fromUtf16(u"Legend Properties"), [&](CWnd& window) {
      if (auto* sheet = dynamic_cast<CPropertySheet*>(&window)) steps(*sheet);
    });
    m_view.PostMessage(WM_COMMAND, kLegendProperties, 0);
    return WaitUntil([&] { return answer.answered && !QApplication::activeModalWidget(); }, 60000);
  }

  CZentaraView& m_view;
};

class CKeysRun {
public:
  explicit CKeysRun(CZentaraView& view) : m_view(view) {}

  void Run() {
    CZentaraDoc* document = DocumentOf(m_view);
    XProject* project = document ? document->GetXProject() : nullptr;
    const std::vector<CZTLegend*> legends = Objects<CZTLegend>(m_view);
    Check(project && legends.size() == 1, "the sample opens with its legend");
    if (!project || legends.size() != 1) return;
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    std::vector<vlx::XObj*> keys = Keys();
    Check(keys.size() == 3, "the sample's legend has three keys");
    if (keys.size() != 3) return;
    m_view.ClearSelection(true, true);
    m_view.SetActiveElement(legends.front(), true, true, true);
    Pump();
    CZTLegendItem* middle = KeyElement(1);
    CDRect text = middle->GetInnerRect();
    m_view.ABStoDP(text);
    const QPoint at(int((text.left + text.right) / 2), int((text.top + text.bottom) / 2));
    Check(CGesture().MoveTo(m_view.GetSafeHwnd()->mapToGlobal(at)).Click().Play(), "xdotool clicks the middle key");
    Check(WaitUntil([&] { return m_view.GetToolKind() == kLegendKeysTool && Active() == keys[1]; }),
          "the click picks the middle key in the legend-keys tool");

    {
      CModalAnswer format(QString::fromUtf16(u"Format Legend Key Properties"), [](CWnd& sheet) {
        Check(ClickIn(&sheet, IDCANCEL), "xdotool clicks Cancel");
      });
      m_view.PostMessage(WM_COMMAND, kFormatKeyCommand, 0);
      Check(WaitUntil([&] { return format.answered && !QApplication::activeModalWidget(); }, 60000),
            "Format Key... opens the key's sheet");
    }
    const int steps = UndoSteps(project);
    QTimer yes;
    QObject::connect(&yes, &QTimer::timeout, [&yes] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      yes.stop();
      for (QAbstractButton* button : box->buttons())
        if (button->property("zt-id").toInt() == IDYES)
          Check(CGesture().MoveTo(button->mapToGlobal(button->rect().center())).Click().Play(), "xdotool clicks Yes");
    });
    yes.start(50);
    m_view.PostMessage(WM_COMMAND, kClearKeyCommand, 0);
    Check(WaitUntil([&] { return Keys().size() == 2; }, 60000), "Clear deletes the middle key");
    const std::vector<vlx::XObj*> left = Keys();
    Check(left.size() == 2 && left[0] == keys[0] && left[1] == keys[2], "the other two keys stay");
    Check(Active() == keys[2], "the key that followed is picked");
    Check(UndoSteps(project) == steps + 1 && LastUndoStepName(project) == u"Delete legend item",
          "the delete is one step \"Delete legend item\"");
  }

private:
  CZTLegendItem* KeyElement(int index) {
    int i = 0;
    for (CZTLegendItem* key : Objects<CZTLegend>(m_view).front()->GetLegendItemList())
      if (i++ == index) return key;
    return nullptr;
  }
  std::vector<vlx::XObj*> Keys() {
    std::vector<vlx::XObj*> found;
    for (CZTLegendItem* key : Objects<CZTLegend>(m_view).front()->GetLegendItemList()) found.push_back(key->GetXObj());
    return found;
  }
  vlx::XObj* Active() {
    const CZTSelection* selection = m_view.GetSelection();
    const CZTElement* active = selection ? selection->GetActiveElement() : nullptr;
    return active ? active->GetXObj() : nullptr;
  }

  CZentaraView& m_view;
};

class CTableRun {
public:
  explicit CTableRun(CZentaraView& view) : m_view(view) {}

  void Run() {
    CZentaraDoc* document = DocumentOf(m_view);
    m_project = document ? document->GetXProject() : nullptr;
    Check(m_project != nullptr, "the project opens");
    if (!m_project) return;
    QApplication::setActiveWindow(m_view.GetSafeHwnd()->window());
    Pump();
    CZTFreeObjTable* table = Insert();
    if (!table) return;
    table = Widen(table);
    if (!table) return;
    CTableEditController* editor = StartEditing(table);
    if (!editor) return;
    TypeCell(*editor);
    DragBorder(*editor);
    SaveProjectCopy(m_project, std::filesystem::path(document->GetPathName().GetString()).parent_path() / "table.ztx");
  }

private:
  // Runs the command, whose sheet the answer takes, and waits for the sheet and its step.
  bool RunSheet(UINT command, const char16_t* columns, const char16_t* rows, int steps) {
    CModalAnswer answer(QString::fromUtf16(u"Table Properties"), [=](CWnd& sheet) { AnswerCounts(sheet, columns, rows); });
    m_view.PostMessage(WM_COMMAND, command, 0);
    return WaitUntil([&] { return answer.answered && !QApplication::activeModalWidget() && UndoSteps(m_project) > steps; },
                     60000);
  }

  CZTFreeObjTable* Insert() {
    const size_t before = Tables(m_view).size();
    const int steps = UndoSteps(m_project);
    Check(RunSheet(kTableTool, u"3", u"2", steps), "the Table tool's sheet opens at once and OK makes a table");
    const std::vector<CZTFreeObjTable*> tables = Tables(m_view);
    Check(tables.size() == before + 1, "one table more");
    if (tables.size() != before + 1) return nullptr;
    const CDrawingStyle place = PlaceOf(tables.back());
    Check(std::abs(place.rect.right - place.rect.left - 2.1) < 1e-6 && std::abs(place.rect.bottom - place.rect.top - 0.6) < 1e-6,
          "3 columns and 2 rows make a table 2.1 by 0.6 inches");
    Check(UndoSteps(m_project) == steps + 1 && LastUndoStepName(m_project) == u"Insert table object",
          "the table is one step \"Insert table object\"");
    return tables.back();
  }

  CZTFreeObjTable* Widen(CZTFreeObjTable* table) {
    m_view.ClearSelection(true, true);
    m_view.SetActiveElement(table, true, true, true);
    Pump();
    const double width = PlaceOf(table).rect.right - PlaceOf(table).rect.left;
    const int steps = UndoSteps(m_project);
    Check(RunSheet(kTableProperties, u"4", nullptr, steps), "Table Properties opens and OK applies it");
    const std::vector<CZTFreeObjTable*> tables = Tables(m_view);
    if (tables.empty()) return nullptr;
    CZTFreeObjTable* widened = tables.back();
    const CDrawingStyle place = PlaceOf(widened);
    Check(std::abs(place.rect.right - place.rect.left - width - 0.7) < 1e-6, "a fourth column makes it 0.7 inch wider");
    Check(UndoSteps(m_project) == steps + 1 && LastUndoStepName(m_project) == u"Table Properties",
          "the change is one step \"Table Properties\"");
    m_view.ClearSelection(true, true);
    m_view.SetActiveElement(widened, true, true, true);
    Pump();
    return widened;
  }

  // A click into the selected table's first cell.
  CTableEditController* StartEditing(CZTFreeObjTable* table) {
    CDRect inner = table->GetInnerRect();
    m_view.ABStoDP(inner);
    const QPoint cell(int(inner.left + inner.Width() / 8), int(inner.top + inner.Height() / 4));
    Check(CGesture().MoveTo(m_view.GetSafeHwnd()->mapToGlobal(cell)).Click().Play(), "xdotool clicks into the table");
    auto* editor = dynamic_cast<CTableEditController*>(m_view.GetViewport().GetController());
    Check(WaitUntil([&] {
            editor = dynamic_cast<CTableEditController*>(m_view.GetViewport().GetController());
            return editor && editor->GetGridView() && editor->GetGridView()->IsWindowVisible();
          }),
          "a click into the selected table shows its grid");
    return editor;
  }

  QPoint OnGrid(CZTTableView& grid, QPoint at) const { return grid.GetSafeHwnd()->mapToGlobal(at); }

  void TypeCell(CTableEditController& editor) {
    CZTTableView& grid = *editor.GetGridView();
    const CRect cell = grid.CalcRectFromRowCol(1, 1, 1, 1);
    const int steps = UndoSteps(m_project);
    Check(CGesture()
              .MoveTo(OnGrid(grid, QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2)))
              .DoubleClick()
              .Type("Budget")
              .Keys({"Return"})
              .Play(),
          "xdotool types into the cell");
    Check(WaitUntil([&] { return UndoSteps(m_project) == steps + 1; }), "the typed cell is one step");
    Check(LastUndoStepName(m_project) == u"Edit Cell", "the step is \"Edit Cell\"");
    Check(CGesture()
              .MoveTo(OnGrid(grid, QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2)))
              .DoubleClick()
              .Keys({"Return"})
              .Play(),
          "xdotool opens the cell and leaves it as it was");
    Check(UndoSteps(m_project) == steps + 1, "a cell left unchanged makes no step");
  }

  void DragBorder(CTableEditController& editor) {
    CZTTableView& grid = *editor.GetGridView();
    const CRect first = grid.CalcRectFromRowCol(1, 1, 1, 1), second = grid.CalcRectFromRowCol(1, 2, 1, 2);
    const QPoint border(first.right - 1, (first.top + first.bottom) / 2);
    const int steps = UndoSteps(m_project);
    CGesture drag;
    drag.MoveTo(OnGrid(grid, border)).Press();
    // Coarse moves, far past the second column's right edge.
    for (int x = border.x() + 13; x < second.right + 60; x += 13) drag.MoveTo(OnGrid(grid, QPoint(x, border.y())));
    Check(drag.Release().Play(), "xdotool drags the first column's border");
    Check(WaitUntil([&] { return UndoSteps(m_project) == steps + 1 && m_view.GetToolKind() == 0; }),
          "the drag is one step and ends editing");
    Check(LastUndoStepName(m_project) == u"Resize object(s)", "the step is \"Resize object(s)\"");
    const std::vector<CZTFreeObjTable*> tables = Tables(m_view);
    if (tables.empty()) return;
    CDrawingTableStyle sizes(CDrawingTableStyle::M_COLUMN_COUNT | CDrawingTableStyle::M_COLUMN_WIDTHS);
    tables.back()->GetXDrawing()->GetTable()->GetTableStyle(sizes);
    const double least = m_view.DPtoABS(CZTTableView::nMinColWidth + 1, 0).cx;
    Check(std::abs(sizes.GetColumnWidth(1) - least) < 1e-9,
          "the second column keeps the least width and a pixel (" + std::to_string(sizes.GetColumnWidth(1)) + ")");
  }

  CZentaraView& m_view;
  XProject* m_project = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const char* scenario = std::getenv("ZT_LEGENDTABLE_SCENARIO");
  const std::string chosen = scenario ? scenario : "table";
  return RunInChartWindow([chosen](CMDIFrameWnd&, CChildFrame&, CZentaraView& view) {
    if (chosen == "legend") CLegendRun(view).Run();
    else if (chosen == "formats") CFormatsRun(view).Run();
    else if (chosen == "keys") CKeysRun(view).Run();
    else CTableRun(view).Run();
  });
}
