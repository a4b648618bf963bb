// The Search panel as a user meets it, in a process of its own on an X display with xdotool's
// pointer and keys: on the sample, View > Panels > Search shows the define link; the project's
// orphan-review flag, heard as at an opening, gives the search its default columns as one step
// (defined.ztx, saved beside the project); the condition Title contains "Engineer" over All Records
// and a click on "&Search" list the engineers, as the grid holds them and tesseract reads them in the
// panel's picture; two clicks on the Name title reverse the order; a click on a row's placement mark
// selects that person's box; an orphan's row dragged onto a box makes the step "Paste person", which
// Ctrl+Z takes back; one more Ctrl+Z removes the columns again (undone.ztx). Each check that
// fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QImage>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "GridCells.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/SearchFrameWnd.h"
#include "ZTViewCtrl/SearchPanel.h"
#include "platform/ui/grid/GridCore.h"
#include "vlx/XChPosition.h"

namespace {

using namespace runchecks;

constexpr UINT kShowSearch = 33185;
constexpr ROWCOL kSearchIconCol = 1;

CSearchPanel* SearchPanelOf(CMDIFrameWnd& frame) {
  auto* docking = dynamic_cast<IADFrame*>(&frame);
  CPaletteManager* palettes = docking ? docking->GetFramePaletteManager() : nullptr;
  auto* palette = palettes ? dynamic_cast<CSearchFrameWnd*>(palettes->GetPalette(CSearchFrameWnd::kPaletteId)) : nullptr;
  return palette ? palette->panel() : nullptr;
}

bool ChooseText(CComboBox box, const std::u16string& wanted) {
  for (int i = 0; i < box.GetCount(); ++i) {
    CString shown;
    box.GetLBText(i, shown);
    if (shown.str() == wanted) {
      box.SetCurSel(i);
      return true;
    }
  }
  return false;
}

// The column of a field, from the first row down.
std::vector<std::u16string> Column(CGXGridCore& grid, ROWCOL col) {
  std::vector<std::u16string> texts;
  for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row) texts.push_back(grid.GetValueRowCol(row, col).str());
  return texts;
}

ROWCOL ColumnTitled(CGXGridCore& grid, const std::u16string& title) {
  for (ROWCOL col = 2; col <= grid.GetColCount(); ++col)
    if (grid.GetValueRowCol(0, col).str() == title) return col;
  return 0;
}

std::string ReadPicture(CWnd& window) {
  Pump();
  const QImage shown = window.GetSafeHwnd()->grab().toImage();
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / ("search-ocr-" + std::to_string(::getpid()) + ".png");
  shown.scaled(shown.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(QString::fromStdString(picture.string()));
  // The grid is one table: read as a single block, its columns stay on their lines.
  const std::string read = Shell("tesseract '" + picture.string() + "' - --psm 6 2>/dev/null");
  std::filesystem::remove(picture);
  return read;
}

bool HasEngineer(const std::u16string& title) {
  std::string lower = ToUtf8(std::u16string_view(title));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower.find("engineer") != std::string::npos;
}

void SaveBeside(XProject* project, const char* name) {
  SaveProjectCopy(project, std::filesystem::path(QCoreApplication::arguments().value(1).toStdString()).parent_path() / name);
}

void Run(CMDIFrameWnd& frame, CZentaraView& view) {
  CPictures pictures;
  XProject* project = view.GetXProject();
  frame.SendMessage(WM_COMMAND, kShowSearch, 0);
  Pump();
  CSearchPanel* panel = SearchPanelOf(frame);
  Check(panel && panel->IsWindowVisible(), "View > Panels > Search shows the panel");
  if (!panel) return;
  Check(!panel->isPanelCreated() && panel->link(CSearchPanel::IDC_DEFINE_LINK)->IsWindowVisible(),
        "without search columns only the define link shows");

  // The review of orphans, as a project opened with the flag asks for it.
  XVariant on;
  on.SetTag4(1);
  project->SetParameterValue(CSearchPanel::kReviewOrphansKey, -1, on);
  panel->OnDocumentOpened(project);
  Pump();
  Check(panel->isPanelCreated() && panel->getGridCore(), "the review gives the search its default columns");
  Check(UndoText(frame) == UndoOf("Unnamed"), "the columns are one step: " + UndoText(frame));
  if (!panel->getGridCore() || !panel->standardEditor()) return;
  SaveBeside(project, "defined.ztx");
  CGXGridCore& grid = *panel->getGridCore();

  // Title contains "Engineer" over All Records, and the Search button.
  CExpressionCtrl& editor = *panel->standardEditor();
  Check(ChooseText(editor.FieldBox(0), u"Title"), "the editor offers Title");
  editor.OnFieldChanged(0);
  Check(ChooseText(editor.CompareBox(0), u"contains"), "the editor offers contains");
  editor.OnCompareChanged(0);
  editor.ValueBox(0).SetWindowText(u"Engineer");
  panel->setScope(CSearchPanel::kAllRecords);
  QWidget* button = panel->control(CSearchPanel::IDC_SEARCH)->GetSafeHwnd();
  Check(button->isVisible(), "the Search button shows");
  Check(CGesture().MoveTo(button->mapToGlobal(button->rect().center())).Click().Play(), "a click on Search");
  WaitUntil([&] { return panel->rowCount() >= 5 && HasEngineer(grid.GetValueRowCol(1, ColumnTitled(grid, u"Title")).str()); });
  const ROWCOL titleCol = ColumnTitled(grid, u"Title"), nameCol = ColumnTitled(grid, u"Name");
  Check(titleCol && nameCol, "the default columns hold Name and Title");
  const std::vector<std::u16string> titles = Column(grid, titleCol);
  Check(titles.size() >= 5 && std::all_of(titles.begin(), titles.end(), HasEngineer),
        "every listed row is an engineer: " + std::to_string(titles.size()));
  pictures.Take(frame, "search-panel.png");
  const std::string read = ReadPicture(*grid.GridWnd()->GetParent());
  Check(read.find("ngineer") != std::string::npos, "the panel's picture reads an engineer: " + read);

  // Two clicks on the Name title: up, then down.
  Check(CGesture().MoveTo(ScreenPointOfCell(grid, 0, nameCol)).Click().Play(), "a click on \"Name\"");
  Pump();
  const std::vector<std::u16string> up = Column(grid, nameCol);
  // A cell between the two, so that the second is no double click.
  Check(CGesture().MoveTo(ScreenPointOfCell(grid, 1, nameCol)).Click().Play(), "a click on a name");
  Check(CGesture().MoveTo(ScreenPointOfCell(grid, 0, nameCol)).Click().Play(), "a second click on \"Name\"");
  Pump();
  const std::vector<std::u16string> down = Column(grid, nameCol);
  // Names sort by the locale's rule for names (the family name first), so only the reversal is checked.
  Check(up.size() > 1 && up != down && std::vector<std::u16string>(up.rbegin(), up.rend()) == down,
        "the second click reverses the order");

  // The placement mark selects the person's box.
  XChPerson* person = panel->personOfRow(1);
  const CRect mark = grid.CalcRectFromRowCol(1, kSearchIconCol, 1, kSearchIconCol);
  const QPoint at = grid.GridWnd()->GetSafeHwnd()->mapToGlobal(QPoint(mark.left + 12, mark.CenterPoint().y));
  Check(CGesture().MoveTo(at).Click().Play(), "a click on the first row's mark");
  Pump();
  CZTBox* box = view.GetSelection() ? view.GetSelection()->GetActiveBox() : nullptr;
  XPtr<XChOffice> office;
  XPtr<XChPerson> selected;
  Check(box && box->GetXPosition()->GetOffice(&office) && office && office->GetPerson(&selected) && selected.get() == person,
        "the mark selects the person's box");

  // An orphan's row, selected, dragged by its icon onto a box puts the person there as one step.
  Check(ChooseText(editor.CompareBox(0), u"is empty"), "the editor offers is empty");
  editor.OnCompareChanged(0);
  editor.setExpression(nullptr, true);
  panel->setScope(CSearchPanel::kAllOrphans);
  panel->OnBnClickedBtnSearch();
  Pump();
  XChPerson* orphan = panel->rowCount() > 0 ? panel->personOfRow(1) : nullptr;
  CZTBox* target = nullptr;
  for (CZTBox* each : Boxes(view))
    if (!target && each->IsSelectable() && InSight(view, each) && each->GetXPosition()) target = each;
  Check(orphan && orphan->IsUnassigned(nullptr) && target, "an orphan's row and a box in sight");
  if (orphan && target) {
    // A new box under the target holds the person.
    const size_t boxes = Boxes(view).size();
    const CRect icon = grid.CalcRectFromRowCol(1, kSearchIconCol, 1, kSearchIconCol);
    const QPoint start = grid.GridWnd()->GetSafeHwnd()->mapToGlobal(QPoint(icon.left + 42, icon.CenterPoint().y));
    const QPoint end = ScreenCentre(view, target);
    // A click on the icon selects the row; a selected row drags from its icon.
    Check(CGesture().MoveTo(start).Click().Play(), "a click on the orphan's icon");
    WaitUntil([&] { return grid.IsCellSelected(1, kSearchIconCol); });
    CGesture drag;
    drag.MoveTo(start).Press();
    for (int step = 1; step <= 10; ++step) drag.MoveTo(start + (end - start) * step / 10);
    drag.Release();
    Check(drag.Play(), "xdotool drags the row");
    WaitUntil([&] { return Boxes(view).size() == boxes + 1; });
    Check(Boxes(view).size() == boxes + 1, "the dropped orphan gets a box under the target");
    Check(UndoText(frame) == UndoOf("Paste person"), "the Edit menu reads \"Undo Paste person\": " + UndoText(frame));
    view.SetFocus();
    Check(CGesture().Keys({"ctrl+z"}).Play(), "Ctrl+Z");
    Pump();
    Check(UndoText(frame) == UndoOf("Unnamed"), "one Ctrl+Z takes the paste back: " + UndoText(frame));
  }

  // One Ctrl+Z takes the columns away again.
  view.SetFocus();
  Check(CGesture().Keys({"ctrl+z"}).Play(), "Ctrl+Z");
  Pump();
  Check(!panel->isPanelCreated(), "one Ctrl+Z removes the search columns");
  SaveBeside(project, "undone.ztx");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow(
      [&](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
        dynamic_cast<IADFrame*>(&frame)->GetFramePaletteManager()->ClosePalette(kWelcomePalette);
        Run(frame, view);
      },
      true);
}
