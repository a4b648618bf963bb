// Data > Refresh Properties in the program on a virtual X display, as a new user tries it, over a
// chart that the import wizard made from staff.csv, saved and opened again: the command is
// offered, "Refresh Properties" shows its Source, Options and Consolidation tabs, a click on
// Consolidation leaves the Source page in front and one on Options shows that page. The Source
// page lists the chart's fields, each with its source field and ticked, and has a unique field
// chosen. Browse... chooses moved.csv beside the chart, whose name then shows; "phone" is unticked
// and OK clicked: the chart's source is moved.csv, phone is no longer refreshed, and Undo names
// the step. Opened again, "salary" unticked and Cancel clicked leave the chart's stored choices as
// they were. Each check that fails prints "FAIL <what>"; the exit status is the number of failures.
#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ChartWindowRun.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "vlx/XVariant.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TabCtrl.h"

namespace {

using namespace runchecks;

constexpr UINT kRefreshProperties = 32992;
constexpr int kBrowse = 4068, kSourceName = 4156, kFieldList = 4180, kUniqueField = 4203;

bool CommandOffered(CFrameWnd& frame, UINT id) {
  struct CState : CCmdUI {
    void Enable(BOOL on) override { enabled = on != FALSE; }
    bool enabled = false;
  } state;
  state.m_nID = id;
  state.DoUpdate(&frame, TRUE);
  return state.enabled;
}

CTabCtrl* TabsOf(CWnd& sheet) {
  for (QWidget* child : sheet.GetSafeHwnd()->findChildren<QWidget*>())
    if (auto* tabs = dynamic_cast<CTabCtrl*>(CWnd::FromHandle(child))) return tabs;
  return nullptr;
}

bool ClickTab(CTabCtrl& tabs, int index) {
  CRect place;
  tabs.GetItemRect(index, &place);
  return CGesture().MoveTo(tabs.GetSafeHwnd()->mapToGlobal(QPoint(place.CenterPoint().x, place.CenterPoint().y))).Click().Play();
}

// Each row of the Source page's list as "chart field|source field|x when ticked".
std::vector<std::string> Rows(CListCtrl& list) {
  std::vector<std::string> rows;
  for (int row = 0; row < list.GetItemCount(); ++row)
    rows.push_back(ToUtf8(list.GetItemText(row, 0).str()) + "|" + ToUtf8(list.GetItemText(row, 1).str()) + "|" +
                   (list.GetCheck(row) ? "x" : ""));
  return rows;
}

bool Contains(const std::vector<std::string>& rows, const std::string& row) {
  for (const std::string& shown : rows)
    if (shown == row) return true;
  return false;
}

// What the user sees and does in the sheet, once it shows.
void UseSheet(CPropertySheet& sheet, const std::filesystem::path& other) {
  CTabCtrl* tabs = TabsOf(sheet);
  Check(tabs && tabs->GetItemCount() == 3 && ToUtf8(tabs->GetItemText(2).str()) == "Consolidation",
        "the sheet has the Source, Options and Consolidation tabs");
  if (tabs && tabs->GetItemCount() == 3) {
    Check(ClickTab(*tabs, 2), "xdotool clicks the Consolidation tab");
    Check(sheet.GetActiveIndex() == 0, "the Consolidation tab cannot be chosen");
    Check(ClickTab(*tabs, 1) && sheet.GetActiveIndex() == 1, "a click on the Options tab shows the Options page");
    Check(ClickTab(*tabs, 0) && sheet.GetActiveIndex() == 0, "a click on the Source tab shows the Source page again");
  }
  CWnd& source = *sheet.GetPage(0);
  {
    CFileDialogAnswer answer(other);
    Check(ClickControl(source, kBrowse), "xdotool clicks Browse...");
  }
  Check(ToUtf8(source.GetDlgItem(kSourceName)->GetWindowText().str()).find("moved.csv") != std::string::npos,
        "the chosen file's name shows");
  CListCtrl list(source.GetDlgItem(kFieldList)->GetSafeHwnd());
  const std::vector<std::string> rows = Rows(list);
  for (const char* field : {"name", "phone", "salary", "hire date"})
    Check(Contains(rows, std::string(field) + "|" + field + "|x"), std::string(field) + " shows its source field, ticked");
  CComboBox unique(source.GetDlgItem(kUniqueField)->GetSafeHwnd());
  Check(unique.GetCurSel() >= 0, "a unique field is chosen");
  for (int row = 0; row < list.GetItemCount(); ++row)
    if (ToUtf8(list.GetItemText(row, 0).str()) == "phone") list.SetCheck(row, FALSE);
  Check(sheet.GetDlgItem(IDOK)->IsWindowEnabled(), "OK is offered");
  Check(ClickControl(sheet, IDOK), "xdotool clicks OK");
}

void UntickAndCancel(CPropertySheet& sheet) {
  CListCtrl list(sheet.GetPage(0)->GetDlgItem(kFieldList)->GetSafeHwnd());
  for (int row = 0; row < list.GetItemCount(); ++row)
    if (ToUtf8(list.GetItemText(row, 0).str()) == "salary") list.SetCheck(row, FALSE);
  Check(ClickControl(sheet, IDCANCEL), "xdotool clicks Cancel");
}

// Runs Data > Refresh Properties and hands its sheet, once it shows, to `use`; false when it never showed.
bool WithSheet(CFrameWnd& frame, const std::function<void(CPropertySheet&)>& use) {
  bool shown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
    if (!sheet || !sheet->GetSafeHwnd()->isVisible() || ToUtf8(sheet->GetWindowText().str()) != "Refresh Properties") return;
    poll.stop();
    shown = true;
    use(*sheet);
  });
  poll.start(200);
  frame.SendMessage(WM_COMMAND, kRefreshProperties, 0);
  Pump();
  return shown;
}

std::string StoredSource(XProject* project) {
  std::vector<BYTE> record;
  CString source, adapter;
  return StampedHierarchy(project, &record) && ReadRefreshInfo(record, &source, &adapter) ? ToUtf8(source.str()) : "";
}

// The chart's stored field mapping; empty without one.
std::vector<TFieldMapEntry> StoredMapping(XProject* project) {
  XVariant block;
  std::vector<TFieldMapEntry> entries;
  if (!project->GetParameterValue(1204, 8, block) || block.Tag() != XVariant::kBytes ||
      !ReadFieldMapping(block.GetBytes(), block.GetLength(), true, entries))
    return {};
  return entries;
}

// Whether the stored mapping says the field that takes `source` is refreshed; -1 without one.
int Refreshed(XProject* project, const std::string& source) {
  for (const TFieldMapEntry& entry : StoredMapping(project))
    if (ToUtf8(entry.sourceName.str()) == source) return entry.refresh;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const std::filesystem::path other = std::filesystem::absolute(argv[argc - 1]).parent_path() / "moved.csv";
  return RunInChartWindow([&other](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    CZentaraDoc* document = DocumentOf(view);
    Check(CommandOffered(frame, kRefreshProperties), "Data > Refresh Properties is offered");
    XProject* const project = document->GetXProject();
    Check(WithSheet(frame, [&other](CPropertySheet& sheet) { UseSheet(sheet, other); }), "\"Refresh Properties\" shows");
    Check(StoredSource(project) == other.string(), "the chart's source is " + other.string() + " (" + StoredSource(project) + ")");
    Check(Refreshed(project, "phone") == 0, "the chart stores that phone is no longer refreshed");
    Check(Refreshed(project, "salary") == 1, "salary is still refreshed");
    Check(UndoText(frame) == UndoOf("Refresh Properties"), "Undo names the step (" + UndoText(frame) + ")");

    const std::vector<TFieldMapEntry> mapping = StoredMapping(project);
    Check(WithSheet(frame, UntickAndCancel), "\"Refresh Properties\" shows again");
    Check(!mapping.empty() && WriteFieldMapping(StoredMapping(project)) == WriteFieldMapping(mapping),
          "Cancel leaves the stored mapping as it was");
    Check(StoredSource(project) == other.string(), "Cancel keeps the chart's source");
  });
}
