// Data > Refresh Properties in the program on a virtual X display, as a new user tries it, over a
// chart that the import wizard made from staff.csv, saved and opened again: the command is
// offered, "Refresh Properties" shows its Source, Options and Consolidation tabs, and a click on
// Consolidation leaves the Source page in front. The Source page lists the chart's fields, each
// with its source field and ticked, and has a unique field chosen. Browse... chooses moved.csv
// beside the chart, whose name then shows; "phone" is unticked and OK clicked: the chart's source
// is moved.csv, phone is no longer refreshed, and Undo names the step. Each check that fails
// prints "FAIL <what>"; the exit status is the number of failures.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <filesystem>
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
    CRect consolidation;
    tabs->GetItemRect(2, &consolidation);
    const QPoint at = tabs->GetSafeHwnd()->mapToGlobal(QPoint(consolidation.CenterPoint().x, consolidation.CenterPoint().y));
    Check(CGesture().MoveTo(at).Click().Play(), "xdotool clicks the Consolidation tab");
    Check(sheet.GetActiveIndex() == 0, "the Consolidation tab cannot be chosen");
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

std::string StoredSource(XProject* project) {
  std::vector<BYTE> record;
  CString source, adapter;
  return StampedHierarchy(project, &record) && ReadRefreshInfo(record, &source, &adapter) ? ToUtf8(source.str()) : "";
}

// Whether the chart's stored mapping says the field that takes "phone" is refreshed; -1 without one.
int PhoneRefreshed(XProject* project) {
  XVariant block;
  std::vector<TFieldMapEntry> entries;
  if (!project->GetParameterValue(1204, 8, block) || block.Tag() != XVariant::kBytes ||
      !ReadFieldMapping(block.GetBytes(), block.GetLength(), true, entries))
    return -1;
  for (const TFieldMapEntry& entry : entries)
    if (ToUtf8(entry.sourceName.str()) == "phone") return entry.refresh;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  const std::filesystem::path other = std::filesystem::absolute(argv[argc - 1]).parent_path() / "moved.csv";
  return RunInChartWindow([&other](CMDIFrameWnd& frame, CChildFrame&, CZentaraView& view) {
    CZentaraDoc* document = DocumentOf(view);
    Check(CommandOffered(frame, kRefreshProperties), "Data > Refresh Properties is offered");
    bool shown = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!sheet || !sheet->GetSafeHwnd()->isVisible() || ToUtf8(sheet->GetWindowText().str()) != "Refresh Properties") return;
      poll.stop();
      shown = true;
      UseSheet(*sheet, other);
    });
    poll.start(200);
    frame.SendMessage(WM_COMMAND, kRefreshProperties, 0);
    Pump();
    Check(shown, "\"Refresh Properties\" shows");
    Check(StoredSource(document->GetXProject()) == other.string(), "the chart's source is " + other.string() + " (" +
                                                                    StoredSource(document->GetXProject()) + ")");
    Check(PhoneRefreshed(document->GetXProject()) == 0, "the chart stores that phone is no longer refreshed");
    Check(UndoText(frame) == UndoOf("Refresh Properties"), "Undo names the step (" + UndoText(frame) + ")");
  });
}
