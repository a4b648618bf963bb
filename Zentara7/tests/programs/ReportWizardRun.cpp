// The report wizard and the Manage dialog of reports as a user meets them from the Reports panel,
// in a process of its own on an X display with xdotool's pointer and keys, on the sample: New
// report with the fields Name and Title, sorted by Name descending, grouped by Title counted
// after the group, the range from two levels up to one level up, the header in italics through
// Format... on the Format page. OK without a name asks for one
// and the wizard opens again with the entries kept; a top level not above the bottom one keeps
// the Range page; with a name OK is one step "Create report" and the report, read again from a
// saved copy, holds what was chosen. A taken name is refused and Cancel then writes nothing. Manage Reports copies the
// report in one step "Edit report", and Ctrl+Z takes the copy back. Each check that fails prints
// "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ChartWindowRun.h"
#include "ModalScript.h"
#include "NullHost.h"
#include "ZTChart/text/ReportWrap.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/ReportPanel.h"
#include "platform/ui/PropertySheet.h"
#include "Widgetry/ManageDialog.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

using namespace runchecks;

constexpr UINT kShowReports = 266;
// The wizard's controls, page by page.
enum : int {
  kReportName = 5445, kAvailableFields = 5448, kAddField = 5449, kSelectedFields = 5454,
  kSortFields = 5458, kAddSortKey = 5459, kSortKeys = 5476, kDescending = 5479,
  kGroupTree = 5482, kAddGroup = 5483, kCountAfter = 5490,
  kTopLevelUp = 5510, kTopLevelUpCount = 5511, kBottomLevelUp = 5519, kBottomLevelUpCount = 5520,
  kFontTree = 5529, kFormat = 5530,
};
// The style list of the format sheet's font page.
constexpr int kFontStyle = 4065;
// The range's way and the counts of its levels, as the report keeps them.
constexpr DWORD kLevelUp = 3;

QTreeWidget* ListOf(CWnd& page, int id) {
  CWnd* control = page.GetDlgItem(id);
  return control ? qobject_cast<QTreeWidget*>(control->GetSafeHwnd()) : nullptr;
}

std::vector<std::string> Rows(CWnd& page, int id) {
  std::vector<std::string> rows;
  QTreeWidget* list = ListOf(page, id);
  for (int i = 0; list && i < list->topLevelItemCount(); ++i) rows.push_back(list->topLevelItem(i)->text(0).toStdString());
  return rows;
}

// Clicks the first row of the list or tree that reads so.
bool ClickRow(CWnd& page, int id, const QString& text) {
  QTreeWidget* list = ListOf(page, id);
  const QList<QTreeWidgetItem*> found =
      list ? list->findItems(text, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>();
  if (found.isEmpty()) return false;
  list->scrollToItem(found.front());
  const QRect row = list->visualItemRect(found.front());
  return CGesture().MoveTo(list->viewport()->mapToGlobal(row.center())).Click().Play();
}

CPropertySheet& SheetOf(CWnd& wizard) { return dynamic_cast<CPropertySheet&>(wizard); }

// Brings the page of that tab to the front by clicking its tab; the page in front afterwards.
CPropertyPage* ShowPage(CWnd& wizard, const QString& tab) {
  auto* tabs = wizard.GetSafeHwnd()->findChild<QTabBar*>();
  for (int i = 0; tabs && i < tabs->count(); ++i)
    if (tabs->tabText(i) == tab) CGesture().MoveTo(tabs->mapToGlobal(tabs->tabRect(i).center())).Click().Play();
  return SheetOf(wizard).GetActivePage();
}

bool TypeInto(CWnd& page, int id, const QString& text) {
  return ClickControl(page, id) && CGesture().Keys({"ctrl+a", "BackSpace"}).Type(text).Play();
}

CString EditText(CWnd& page, int id) {
  CString text;
  if (CWnd* edit = page.GetDlgItem(id)) edit->GetWindowText(text);
  return text;
}

// The font page's style "Italic" chosen with the pointer and the keys, then OK.
void MakeItalic(CPropertySheet& sheet) {
  QComboBox* styles = nullptr;
  for (int page = 0; !styles && page < sheet.GetPageCount(); ++page) {
    sheet.SetActivePage(page);
    CWnd* list = sheet.GetActivePage() ? sheet.GetActivePage()->GetDlgItem(kFontStyle) : nullptr;
    styles = list ? qobject_cast<QComboBox*>(list->GetSafeHwnd()) : nullptr;
  }
  Check(styles != nullptr, "the format sheet has a font page");
  const int italic = styles ? styles->findText("Italic") : -1;
  Check(italic >= 0, "the font page offers Italic");
  if (italic >= 0) {
    Check(ClickControl(*sheet.GetActivePage(), kFontStyle), "xdotool opens the style list");
    for (int steps = styles->currentIndex(); steps != italic; steps += steps < italic ? 1 : -1)
      CGesture().Keys({steps < italic ? "Down" : "Up"}).Play();
    CGesture().Keys({"Return"}).Play();
    Check(WaitUntil([&] { return styles->currentIndex() == italic; }, 5000), "the header's style is Italic");
  }
  Check(ClickControl(sheet, IDOK), "OK on the format sheet");
}

// The entries of the new report, on each page, with the pointer and the keys; no name yet.
void EnterTheReport(CWnd& wizard) {
  CPropertyPage& fields = *SheetOf(wizard).GetActivePage();
  for (const char* name : {"Name", "Title"})
    Check(ClickRow(fields, kAvailableFields, name) && ClickControl(fields, kAddField), std::string("add the field ") + name);
  if (CPropertyPage* sorting = ShowPage(wizard, "Sorting")) {
    Check(ClickRow(*sorting, kSortFields, "Name") && ClickControl(*sorting, kAddSortKey), "sort by Name");
    Check(ClickRow(*sorting, kSortKeys, "Name") && ClickControl(*sorting, kDescending), "Name descending");
  }
  if (CPropertyPage* grouping = ShowPage(wizard, "Grouping")) {
    Check(ClickRow(*grouping, kGroupTree, "Title") && ClickControl(*grouping, kAddGroup), "group by Title");
    Check(ClickRow(*grouping, kGroupTree, "Title") && ClickControl(*grouping, kCountAfter), "count after grouping");
  }
  if (CPropertyPage* range = ShowPage(wizard, "Range")) {
    Check(ClickControl(*range, kTopLevelUp) && TypeInto(*range, kTopLevelUpCount, "2"), "the top two levels up");
    Check(ClickControl(*range, kBottomLevelUp) && TypeInto(*range, kBottomLevelUpCount, "1"), "the bottom one level up");
  }
  if (CPropertyPage* format = ShowPage(wizard, "Format")) {
    CModalScript fontSheet({{[](QWidget& window) {
                               return dynamic_cast<CPropertySheet*>(CWnd::FromHandle(&window)) && window.windowTitle() != "Report Settings";
                             },
                             [](QWidget&, CWnd* window) { MakeItalic(SheetOf(*window)); }}});
    Check(ClickRow(*format, kFontTree, "Header") && ClickControl(*format, kFormat), "Format... on the header");
    Check(WaitUntil([&] { return fontSheet.Done(); }), "the header's format sheet shows");
  }
  ShowPage(wizard, "Select Fields");
}

std::string Joined(const std::vector<std::u16string>& names) {
  std::string joined;
  for (const std::u16string& name : names) joined += (joined.empty() ? "" : ", ") + ToUtf8(name);
  return joined;
}

// The names of the undo steps made after the first `before`, the newest first.
std::vector<std::u16string> StepNamesSince(XProject* project, int before) {
  std::vector<std::u16string> names;
  const int count = UndoSteps(project) - before;
  XPtr<XIterator> steps;
  if (!project->EnumUndoSteps(&steps) || !steps) return names;
  for (XPtr<vlx::XObj> step; int(names.size()) < count && steps->GetNext(&step);) {
    auto* doing = dynamic_cast<XChDoing*>(step.get());
    names.emplace_back(doing && doing->GetName() ? doing->GetName() : u"");
  }
  return names;
}

CReportPanel* ReportPanelOf(CMDIFrameWnd& frame) {
  auto* docking = dynamic_cast<IADFrame*>(&frame);
  CPaletteManager* palettes = docking ? docking->GetFramePaletteManager() : nullptr;
  return palettes ? dynamic_cast<CReportPanel*>(palettes->GetPalette(CReportPanel::kPaletteId)) : nullptr;
}

std::vector<XPtr<XChReport>> Reports(XProject* project) {
  std::vector<XPtr<XChReport>> reports;
  XPtr<XIterator> all;
  project->EnumReports(&all);
  for (XPtr<vlx::XObj> next; all && all->GetNext(&next);)
    if (XPtr<XChReport> report(next.get()); report) reports.push_back(report);
  return reports;
}

std::string FieldNameOf(XChFieldDef* field) {
  auto* named = dynamic_cast<XObject*>(field);
  return named ? ToUtf8(named->GetName().str()) : std::string();
}

void CheckTheSavedReport(XProject* project) {
  const std::vector<XPtr<XChReport>> reports = Reports(project);
  Check(reports.size() == 1, "the project holds one report");
  if (reports.size() != 1) return;
  CReportWrap saved(reports[0].get(), project);
  Check(saved.name == u"Staff", "the report is named \"Staff\"");
  std::vector<std::string> columns;
  for (const CRepSelWrap& column : saved.columns) columns.push_back(FieldNameOf(column.field.get()));
  Check(columns == std::vector<std::string>{"Name", "Title"}, "its columns are Name and Title");
  Check(saved.sorts.size() == 1 && FieldNameOf(saved.sorts[0].field.get()) == "Name" && saved.sorts[0].flag == 1,
        "it sorts by Name descending");
  Check(saved.groups.size() == 1 && FieldNameOf(saved.groups[0]->field.get()) == "Title" &&
            saved.groups[0]->style.includeCount == 2,
        "it groups by Title, counted after the group");
  Check(saved.style.params2 == std::pair<DWORD, DWORD>{kLevelUp, 2u << 16 | 1} &&
            saved.style.params1 == std::pair<DWORD, DWORD>{kLevelUp, 1u << 16 | 1},
        "its range runs from two levels up to one level up");
  Check(saved.headerFont.font.lfItalic && !saved.printHeaderFont.font.lfItalic, "its header alone is italic");
}

void Run(CMDIFrameWnd& frame, CZentaraView& view) {
  XProject* project = view.GetXProject();
  frame.SendMessage(WM_COMMAND, kShowReports, 0);
  Pump();
  CReportPanel* panel = ReportPanelOf(frame);
  Check(panel && panel->IsWindowVisible(), "View > Panels > Reports shows the panel");
  if (!panel || !project) return;
  const int stepsBefore = UndoSteps(project);

  std::vector<std::string> keptFields;
  bool rangeStayed = false;
  {
    CModalScript user({
        {Titled("Report Settings"),
         [](QWidget&, CWnd* window) {
           CWnd& wizard = *window;
           EnterTheReport(wizard);
           Check(ClickControl(wizard, IDOK), "OK without a name");
         }},
        {Saying("Please enter a report name"), ClickOk("the missing name")},
        {Titled("Report Settings"),
         [&](QWidget&, CWnd* window) {
           CWnd& wizard = *window;
           keptFields = Rows(*SheetOf(wizard).GetActivePage(), kSelectedFields);
           if (CPropertyPage* range = ShowPage(wizard, "Range"))
             Check(TypeInto(*range, kTopLevelUpCount, "1"), "the top one level up too");
           ShowPage(wizard, "Format");
           rangeStayed = SheetOf(wizard).GetActivePage() && EditText(*SheetOf(wizard).GetActivePage(), kTopLevelUpCount) == u"1";
           if (CPropertyPage* range = SheetOf(wizard).GetActivePage())
             Check(TypeInto(*range, kTopLevelUpCount, "2"), "the top two levels up again");
           CPropertyPage* fields = ShowPage(wizard, "Select Fields");
           Check(fields && TypeInto(*fields, kReportName, "Staff"), "type the name \"Staff\"");
           Check(ClickControl(wizard, IDOK), "OK with a name");
         }},
    });
    // Between the wizard's showings, the range's message.
    CModalScript rangeMessage({{Saying("The top level must be above the bottom level."), ClickOk("the range")}});
    panel->SendMessage(WM_COMMAND, CReportPanel::ID_NEW_REPORT, 0);
    Pump();
    Check(user.Done(), "the wizard, its name message and the wizard again showed");
    Check(rangeMessage.Done(), "a top level not above the bottom one is refused");
  }
  Check(keptFields == std::vector<std::string>{"Name", "Title"}, "the wizard opens again with its fields kept");
  Check(rangeStayed, "the Range page stays while its levels are wrong");
  Check(UndoSteps(project) == stepsBefore + 1 && UndoText(frame) == UndoOf("Create report"),
        "the new report is one step: " + UndoText(frame));
  // Read again from a saved copy.
  const std::filesystem::path copy =
      std::filesystem::path(DocumentOf(view)->GetPathName().GetString()).parent_path() / "report.ztx";
  SaveProjectCopy(project, copy);
  CNullHost host;
  XPtr<XProject> reread;
  Check(XOpenProjectFile(&reread, &host, copy.u16string().c_str(), eflAny, ettNone) == 0 && reread, "the saved copy opens");
  if (reread) CheckTheSavedReport(reread.get());

  // A taken name is refused; Cancel on the wizard that opens again writes nothing.
  {
    CModalScript user({
        {Titled("Report Settings"),
         [](QWidget&, CWnd* window) {
           CWnd& wizard = *window;
           CPropertyPage& fields = *SheetOf(wizard).GetActivePage();
           Check(ClickRow(fields, kAvailableFields, "Name") && ClickControl(fields, kAddField), "add Name");
           Check(TypeInto(fields, kReportName, "Staff") && ClickControl(wizard, IDOK), "OK with a taken name");
         }},
        {Saying("A report name \"Staff\" already exists, please enter a unique report name."),
         ClickOk("the taken name")},
        {Titled("Report Settings"), [](QWidget&, CWnd* wizard) { Check(ClickControl(*wizard, IDCANCEL), "Cancel"); }},
    });
    panel->SendMessage(WM_COMMAND, CReportPanel::ID_NEW_REPORT, 0);
    Pump();
    Check(user.Done(), "the taken name is refused and the wizard opens again");
  }
  Check(Reports(project).size() == 1 && UndoSteps(project) == stepsBefore + 1, "Cancel writes nothing");

  // Manage Reports: the copy is one step "Edit report"; closing writes the list back ("Set report")
  // and the panel shows the copy, current when the dialog closed, as the chart's report ("Select
  // report"). Ctrl+Z on each takes the copy back.
  const int stepsBeforeManage = UndoSteps(project);
  {
    CModalScript user({{Titled("Manage Reports"), [](QWidget&, CWnd* window) {
                          CWnd& dialog = *window;
                          Check(ClickRow(dialog, CManageDialog::IDC_LIST, "Staff") &&
                                    ClickControl(dialog, CManageDialog::IDC_COPY),
                                "copy \"Staff\"");
                          Check(Rows(dialog, CManageDialog::IDC_LIST) == std::vector<std::string>{"Staff", "Copy of Staff"},
                                "the list shows the copy");
                          Check(ClickControl(dialog, IDCANCEL), "Close");
                        }}});
    panel->SendMessage(WM_COMMAND, CReportPanel::ID_MANAGE_REPORTS, 0);
    Pump();
    Check(user.Done(), "Manage Reports opens its dialog");
  }
  const std::vector<std::u16string> added = StepNamesSince(project, stepsBeforeManage);
  Check(Reports(project).size() == 2 && std::count(added.begin(), added.end(), u"Edit report") == 1,
        "the copy is one step: " + Joined(added));
  Check(!added.empty() && added.front() == u"Select report", "the panel shows the copy as the chart's report");
  // The dialogs took the keyboard with them: a click on the chart window gives it back.
  const QPoint corner = view.GetSafeHwnd()->mapToGlobal(QPoint(4, 4));
  Check(CGesture().MoveTo(corner).Click().Play(), "click the chart window");
  for (size_t i = 0; i < added.size(); ++i) Check(CGesture().Keys({"ctrl+z"}).Play(), "Ctrl+Z");
  Check(Reports(project).size() == 1, "Ctrl+Z takes the copy back");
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
