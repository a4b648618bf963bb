// Manage Groups as a user meets it from the Chart menu, in a process of its own on an X display with
// xdotool's pointer and keys, on the sample with the quality lead's branch shown: Add... with an empty name asks for one and shows the
// sheet again; "Engineers", Title contains "Engineer", hiding the boxes not in the group while
// keeping the hierarchy, is one step whose row is checked and selected; the chart then hides the
// dispatcher but keeps the engineers' managers, is saved as engineers.ztx beside the sample, and one
// Ctrl+Z shows every box again. A name
// given twice is refused, Copy makes "Copy of Engineers", Delete asks first, and an in-place rename to nothing
// keeps the old name. Each check that fails prints "FAIL <what>" on stderr; the exit status is
// the number of failures.
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "ModalScript.h"
#include "Widgetry/GroupDialog.h"
#include "Widgetry/ManageDialog.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "vlx/XChart.h"

namespace {

using namespace runchecks;

constexpr UINT kManageGroups = 319;
constexpr const char* kManageTitle = "Manage Groups";

CModalScript::Knows GroupSheet() {
  return [](QWidget& window) { return dynamic_cast<CGroupDialog*>(CWnd::FromHandle(&window)) != nullptr; };
}

QTreeWidget* ListOf(CWnd& dialog) {
  CWnd* list = dialog.GetDlgItem(CManageDialog::IDC_LIST);
  return list ? qobject_cast<QTreeWidget*>(list->GetSafeHwnd()) : nullptr;
}

int Count(const std::vector<std::string>& rows, const std::string& name) {
  return int(std::count(rows.begin(), rows.end(), name));
}

std::string Joined(const std::vector<std::string>& rows) {
  std::string joined;
  for (const std::string& row : rows) joined += (joined.empty() ? "[" : ", [") + row + "]";
  return joined;
}

std::vector<std::string> Rows(CWnd& dialog) {
  std::vector<std::string> rows;
  QTreeWidget* list = ListOf(dialog);
  for (int i = 0; list && i < list->topLevelItemCount(); ++i) rows.push_back(list->topLevelItem(i)->text(0).toStdString());
  return rows;
}

QTreeWidgetItem* RowNamed(CWnd& dialog, const QString& name) {
  QTreeWidget* list = ListOf(dialog);
  const QList<QTreeWidgetItem*> found = list ? list->findItems(name, Qt::MatchExactly) : QList<QTreeWidgetItem*>();
  return found.isEmpty() ? nullptr : found.front();
}

// Selects the row with a click; a click on the selected row would edit its name instead.
bool ClickRow(CWnd& dialog, const QString& name) {
  QTreeWidgetItem* row = RowNamed(dialog, name);
  QTreeWidget* list = ListOf(dialog);
  if (!row) return false;
  if (row->isSelected() && list->selectedItems().size() == 1) return true;
  return CGesture().MoveTo(list->viewport()->mapToGlobal(list->visualItemRect(row).center())).Click().Play();
}

// Clears the edit and types the keys into it.
bool TypeInto(CWnd& window, int id, const QStringList& keys) {
  return ClickControl(window, id) && CGesture().Keys({"ctrl+a", "BackSpace"}).Play() &&
         (keys.isEmpty() || CGesture().Keys(keys).Play());
}

QStringList Letters(const QString& word) {
  QStringList keys;
  for (QChar letter : word) keys << (letter == u' ' ? QString("space") : QString(letter));
  return keys;
}

// The group's name, its criterion typed by hand and the display that hides the other boxes but
// keeps the hierarchy; then OK.
void EnterEngineers(CWnd* window) {
  auto* sheet = dynamic_cast<CGroupDialog*>(window);
  if (!sheet) return;
  CGroupExprPg& expression = sheet->ExpressionPage();
  Check(TypeInto(expression, CGroupExprPg::IDC_NAME, Letters("Engineers")), "type the name \"Engineers\"");
  CExpressionCtrl& editor = expression.Editor();
  const QStringList criterion = QStringList{"bracketleft"} + Letters("Title") +
                                QStringList{"bracketright", "space"} + Letters("CONTAINS ") + QStringList{"quotedbl"} +
                                Letters("Engineer") + QStringList{"quotedbl"};
  Check(ClickControl(editor, CExpressionCtrl::IDC_MANUALLY) && TypeInto(editor, CExpressionCtrl::IDC_TEXT, criterion),
        "type the criterion Title contains \"Engineer\"");
  Check(sheet->SetActivePage(1) && ClickControl(sheet->DisplayPage(), CGroupDispOptsDlg::IDC_KEEP_HIERARCHY),
        "hide the boxes not in the group, keeping the hierarchy");
  Check(ClickControl(*sheet, IDOK), "OK on the group");
}

// The boxes the chart shows that read so.
int BoxesShowing(CZentaraView& view, const std::u16string& text) {
  int count = 0;
  for (CZTBox* box : Boxes(view))
    if (box->GetXPosition() && BoxShows(view.GetXProject(), box->GetXPosition()->GetId(), text)) ++count;
  return count;
}

void ManageGroups(CMDIFrameWnd& frame, CModalScript& user, const std::string& what) {
  frame.SendMessage(WM_COMMAND, kManageGroups, 0);
  Pump();
  Check(user.Done(), what);
}

// The collapsed quality lead's branch shown with the view's Show Branch command, so that the
// printed chart holds the test engineers.
void ExpandQualityBranch(CZentaraView& view) {
  constexpr UINT kShowBranch = 180;
  const size_t before = Boxes(view).size();
  CZTElementList lead(false);
  for (CZTBox* box : Boxes(view))
    if (lead.IsEmpty() && box->GetXPosition() && BoxShows(view.GetXProject(), box->GetXPosition()->GetId(), u"Quality Lead"))
      lead.AddTail(box);
  Check(!lead.IsEmpty(), "the sample shows the quality lead");
  view.SelectElements(lead, true);
  view.SendMessage(WM_COMMAND, kShowBranch, 0);
  Pump();
  view.ClearSelection(true, true);
  Pump();
  Check(Boxes(view).size() > before && BoxesShowing(view, u"Test Engineer") > 0, "Show Branch shows the test engineers");
}

void Run(CMDIFrameWnd& frame, CZentaraView& view) {
  XProject* project = view.GetXProject();
  if (!project) return;
  ExpandQualityBranch(view);
  const size_t allBoxes = Boxes(view).size();
  Check(BoxesShowing(view, u"Dispatcher") > 0 && BoxesShowing(view, u"Chief Technology Officer") > 0,
        "the sample shows the dispatcher and the chief technology officer");
  const int stepsBefore = UndoSteps(project);

  // Add... without a name, then "Engineers"; the new row is checked and selected.
  bool checkedAndSelected = false;
  {
    CModalScript user({
        {Titled(kManageTitle), [&](QWidget&, CWnd* dialog) {
           Check(ClickControl(*dialog, CManageDialog::IDC_ADD), "Add...");
           QTreeWidgetItem* row = RowNamed(*dialog, "Engineers");
           checkedAndSelected = row && row->checkState(0) == Qt::Checked && row->isSelected();
           Check(ClickControl(*dialog, IDCANCEL), "Close");
         }},
    });
    CModalScript sheets({
        {GroupSheet(), [](QWidget&, CWnd* sheet) {
           auto* group = dynamic_cast<CGroupDialog*>(sheet);
           Check(group && TypeInto(group->ExpressionPage(), CGroupExprPg::IDC_NAME, {}) && ClickControl(*group, IDOK),
                 "OK without a name");
         }},
        {Saying("Please enter a group name."), ClickOk("the missing name")},
        {GroupSheet(), [](QWidget&, CWnd* sheet) { EnterEngineers(sheet); }},
    });
    ManageGroups(frame, user, "Manage Groups opens");
    Check(sheets.Done(), "the sheet, its name message and the sheet again showed");
  }
  Check(checkedAndSelected, "the new row is checked and selected");
  Check(UndoSteps(project) > stepsBefore, "the group is a step");
  Pump();
  Check(Boxes(view).size() < allBoxes && BoxesShowing(view, u"Dispatcher") == 0 &&
            BoxesShowing(view, u"Chief Technology Officer") > 0,
        "the chart hides the dispatcher and keeps the engineers' managers");
  if (CZentaraDoc* document = DocumentOf(view))
    SaveProjectCopy(project, std::filesystem::path(document->GetPathName().GetString()).parent_path() / "engineers.ztx");
  const QPoint corner = view.GetSafeHwnd()->mapToGlobal(QPoint(4, 4));
  Check(CGesture().MoveTo(corner).Click().Keys({"ctrl+z"}).Play(), "Ctrl+Z");
  Pump();
  Check(Boxes(view).size() == allBoxes && BoxesShowing(view, u"Dispatcher") > 0, "one Ctrl+Z shows every box again");

  // The group stays, shown no more: a name given twice, Copy, Delete and an in-place rename to
  // nothing.
  {
    CModalScript user({
        {Titled(kManageTitle), [](QWidget&, CWnd* window) {
           CWnd& dialog = *window;
           Pump();  // the dialog fills its list once it shows
           // The sample's chart rule is listed too.
           const std::vector<std::string> before = Rows(dialog);
           Check(Count(before, "Engineers") == 1, "the group stays after Ctrl+Z: " + Joined(before));
           Check(ClickControl(dialog, CManageDialog::IDC_ADD), "Add... \"Engineers\" again");
           Check(ClickRow(dialog, "Engineers") && ClickControl(dialog, CManageDialog::IDC_COPY), "Copy");
           Check(Rows(dialog).size() == before.size() + 1 && Rows(dialog).back() == "Copy of Engineers",
                 "the copy is \"Copy of Engineers\": " + Joined(Rows(dialog)));
           Check(ClickRow(dialog, "Copy of Engineers") && ClickControl(dialog, CManageDialog::IDC_DELETE), "Delete");
           Check(Rows(dialog) == before, "the copy is deleted: " + Joined(Rows(dialog)));
           Check(ClickRow(dialog, "Engineers") && CGesture().Keys({"F2"}).Play() &&
                     CGesture().Keys({"ctrl+a", "BackSpace", "Return"}).Play(),
                 "rename \"Engineers\" to nothing in place");
           Check(Rows(dialog) == before, "a rename to nothing keeps the old name: " + Joined(Rows(dialog)));
           Check(ClickControl(dialog, IDCANCEL), "Close");
         }},
    });
    CModalScript sheets({
        {GroupSheet(), [](QWidget&, CWnd* sheet) {
           auto* group = dynamic_cast<CGroupDialog*>(sheet);
           Check(group && TypeInto(group->ExpressionPage(), CGroupExprPg::IDC_NAME, Letters("Engineers")) &&
                     ClickControl(*group, IDOK),
                 "OK with the taken name");
         }},
        {Saying("Group \"Engineers\" already exists. Please enter a unique group name."), ClickOk("the taken name")},
        {GroupSheet(), [](QWidget&, CWnd* sheet) { Check(ClickControl(*sheet, IDCANCEL), "Cancel on the group"); }},
        {Saying("Are you sure you want to delete the selected group? Any other functionality that depends on the group "
                "will also be affected."),
         ClickAnswer("Yes", "the delete question")},
    });
    ManageGroups(frame, user, "Manage Groups opens again");
    Check(sheets.Done(), "the taken name is refused and Delete asks first");
  }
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
