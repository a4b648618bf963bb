// Directory Settings as the Directory panel's New Directory and its search and tree settings open it,
// in a process of its own on an X display with xdotool's pointer and keys, on the sample. A new
// directory is proposed as "Directory1"; its columns removed, OK is disabled; Name and Title
// added, Title's label typed "Job", Title moved up, the odd rows coloured and Show Grid switched;
// OK is one "New directory" step, and the project is saved as directory.ztx beside the sample (the
// test reads it). A second new directory with its name emptied is refused with "Please enter a
// directory name." and the dialog shows again; named "Directory1" it is refused as taken and the
// dialog shows again; Cancel then adds no step. The search and tree settings show their titles and
// no name, the tree's no grid properties either. Each check that fails prints "FAIL <what>" on
// stderr; the exit status is the number of failures.
#include <QTreeWidget>
#include <QWidget>

#include <filesystem>
#include <string>

#include "ChartWindowRun.h"
#include "GridCells.h"
#include "ModalScript.h"
#include "Widgetry/ColorPicker.h"
#include "ZTViewCtrl/IDirectoryEdit.h"
#include "ZTViewCtrl/ITreePanelEdit.h"
#include "platform/ui/grid/GridCore.h"

namespace {

using namespace runchecks;

// The dialog's controls.
constexpr int kName = 5219, kFields = 1120, kAdd = 1013, kRemoveAll = 1065, kUp = 1005, kShowGrid = 5295, kOddColour = 1009,
              kGridGroup = 5390;
constexpr COLORREF kOddFill = 0x00E0FF;

bool IsDirectorySettings(QWidget& window) {
  CWnd* dialog = CWnd::FromHandle(&window);
  return dialog && dialog->GetDlgItem(kFields) && dialog->GetDlgItem(kShowGrid);
}

CGXGridCore* GridOf(CWnd& dialog) {
  for (QWidget* child : dialog.GetSafeHwnd()->findChildren<QWidget*>())
    if (auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(child))) return grid;
  return nullptr;
}

// The colour button stands in the place of its template's item, which keeps the id.
CColorPicker* OddPicker(CWnd& dialog) {
  for (QWidget* child : dialog.GetSafeHwnd()->findChildren<QWidget*>())
    if (auto* picker = dynamic_cast<CColorPicker*>(CWnd::FromHandle(child)); picker && picker->GetDlgCtrlID() == kOddColour)
      return picker;
  return nullptr;
}

// The field's row of the list picked with the pointer, then Add pressed.
bool AddField(CWnd& dialog, const QString& field) {
  auto* list = qobject_cast<QTreeWidget*>(dialog.GetDlgItem(kFields)->GetSafeHwnd());
  const QList<QTreeWidgetItem*> rows = list ? list->findItems(field, Qt::MatchExactly) : QList<QTreeWidgetItem*>();
  if (rows.isEmpty()) return false;
  list->scrollToItem(rows.front());
  return CGesture().MoveTo(list->viewport()->mapToGlobal(list->visualItemRect(rows.front()).center())).Click().Play() &&
         ClickControl(dialog, kAdd);
}

bool TypeName(CWnd& dialog, const QString& name) {
  CGesture keys;
  keys.Keys({"ctrl+a", "BackSpace"});
  if (!name.isEmpty()) keys.Type(name);
  return ClickControl(dialog, kName) && keys.Play();
}

void MakeDirectory(QWidget&, CWnd* window) {
  CWnd& dialog = *window;
  Check(dialog.GetDlgItem(kName)->GetWindowText() == CString(u"Directory1"), "the new directory is Directory1");
  Check(ClickControl(dialog, kRemoveAll), "xdotool removes the columns it starts with");
  Check(WaitUntil([&] { return !dialog.GetDlgItem(IDOK)->IsWindowEnabled(); }, 5000), "OK is disabled without a column");
  Check(AddField(dialog, "Name") && AddField(dialog, "Title"), "xdotool adds Name and Title");
  CGXGridCore* grid = GridOf(dialog);
  Check(grid && WaitUntil([&] { return grid->GetRowCount() == 2; }, 5000), "the grid shows the two columns");
  if (!grid || grid->GetRowCount() != 2) return void(dialog.SendMessage(WM_COMMAND, IDCANCEL, 0));
  Check(WaitUntil([&] { return dialog.GetDlgItem(IDOK)->IsWindowEnabled(); }, 5000), "OK is enabled with a column");
  Check(CGesture().MoveTo(ScreenPointOfCell(*grid, 2, 1)).DoubleClick().Play() &&
            CGesture().Keys({"ctrl+a", "BackSpace"}).Type("Job").Keys({"Return"}).Play(),
        "xdotool types Title's label Job");
  Check(WaitUntil([&] { return grid->GetValueRowCol(2, 1).str() == u"Job"; }, 5000), "Title's label reads Job");
  Check(CGesture().MoveTo(ScreenPointOfCell(*grid, 2, 2)).Click().Play() &&
            WaitUntil([&] { return dialog.GetDlgItem(kUp)->IsWindowEnabled(); }, 5000) && ClickControl(dialog, kUp),
        "xdotool moves Title up");
  Check(WaitUntil([&] { return grid->GetValueRowCol(1, 1).str() == u"Job"; }, 5000), "Title's row is first");
  CColorPicker* odd = OddPicker(dialog);
  Check(odd != nullptr, "the odd rows' colour button");
  if (odd) odd->getColorReceiver()->onEvColorSelected(kOddFill);
  Check(ClickMark(dialog, kShowGrid), "xdotool switches Show Grid");
  Check(ClickControl(dialog, IDOK), "xdotool presses OK");
}

void CheckModeShows(XProject* project, const char* title, bool gridProperties) {
  CModalScript settings({{Titled(title), [title, gridProperties](QWidget&, CWnd* dialog) {
                            Check(!dialog->GetDlgItem(kName)->IsWindowVisible(), std::string(title) + " hides the name");
                            Check(dialog->GetDlgItem(kGridGroup)->IsWindowVisible() == gridProperties,
                                  std::string(title) + (gridProperties ? " shows" : " hides") + " the grid properties");
                            Check(ClickControl(*dialog, IDCANCEL), std::string("xdotool cancels ") + title);
                          }}});
  // The search results' settings are the first built-in index, the tree panel's the second.
  dynamic_cast<CZentaraApp*>(AfxGetApp())->getITreePanelEdit()->modifyTreeSettings(project, gridProperties ? -1 : -2);
  Check(settings.Done(), std::string(title) + " shows");
}

void Run(CZentaraView& view) {
  XProject* project = view.GetXProject();
  auto* app = dynamic_cast<CZentaraApp*>(AfxGetApp());
  IDirectoryEdit* directories = app ? app->getIDirectoryEdit() : nullptr;
  Check(project && directories, "the program edits directories");
  if (!project || !directories) return;
  const int steps = UndoSteps(project);
  {
    CModalScript user({{IsDirectorySettings, MakeDirectory}});
    Check(directories->newDirectory(project), "OK makes the directory");
    Check(user.Done(), "Directory Settings shows");
  }
  Check(UndoSteps(project) == steps + 1, "OK is one step");
  Check(UndoText(*dynamic_cast<CFrameWnd*>(AfxGetMainWnd())) == UndoOf("New directory"),
        "the step is New directory: " + UndoText(*dynamic_cast<CFrameWnd*>(AfxGetMainWnd())));
  SaveProjectCopy(project, std::filesystem::path(DocumentOf(view)->GetPathName().GetString()).parent_path() / "directory.ztx");
  {
    const auto named = [](const QString& name, const std::string& what) {
      return [name, what](QWidget&, CWnd* dialog) {
        Check(TypeName(*dialog, name) && ClickControl(*dialog, IDOK), what);
      };
    };
    CModalScript user({
        {IsDirectorySettings, named("", "OK with an empty name")},
        {Saying("Please enter a directory name."), ClickOk("the empty name")},
        {IsDirectorySettings, named("Directory1", "OK with the taken name")},
        {Saying("A directory name \"Directory1\" already exists, please enter a unique directory name."),
         ClickOk("the taken name")},
        {IsDirectorySettings, [](QWidget&, CWnd* dialog) { Check(ClickControl(*dialog, IDCANCEL), "Cancel"); }},
    });
    Check(!directories->newDirectory(project), "Cancel makes no directory");
    Check(user.Done(), "the empty and the taken name are refused and the dialog shows again");
  }
  Check(UndoSteps(project) == steps + 1, "Cancel adds no step");
  CheckModeShows(project, "Search Settings", true);
  CheckModeShows(project, "Tree Settings", false);
  Check(UndoSteps(project) == steps + 1, "the cancelled settings add no step");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return RunInChartWindow([](CMDIFrameWnd&, CChildFrame&, CZentaraView& view) { Run(view); });
}
