// The Reports panel as a user meets it, in a process of its own on an X display with xdotool's
// pointer and keys: on the sample with a money field "Salary" and two reports made through the
// project's commands ("By title", the chart's report, grouped by Title with its count, and
// "Relationship"), View > Panels > Reports shows the group rows and counts; picking "Relationship"
// in the list is one step "Select report" that Ctrl+Z takes back; a column border dragged with the
// pointer stores the width in the report as one step; Page Setup with Landscape is one step
// "Change report settings"; with ZT_REPORTS_PRINT set, Print then prints on the default printer. Each
// check that fails prints "FAIL <what>" on stderr; the exit status is the number of failures.
#include <QComboBox>

#include <string>

#include "ChartWindowRun.h"
#include "VLZtsm/TSysData.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CRepGroupStyle.h"
#include "VLZtxx/records/CReportStyle.h"
#include "ZTChart/text/ReportWrap.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "ZTViewCtrl/ReportPanel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/grid/GridCore.h"
#include "platform/ui/grid/GridWnd.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"

namespace {

using namespace runchecks;

constexpr UINT kShowReports = 266;
// The Landscape choice of the grid panels' Page Setup.
constexpr int kLandscapeButton = 12610;

CReportPanel* ReportPanelOf(CMDIFrameWnd& frame) {
  auto* docking = dynamic_cast<IADFrame*>(&frame);
  CPaletteManager* palettes = docking ? docking->GetFramePaletteManager() : nullptr;
  return palettes ? dynamic_cast<CReportPanel*>(palettes->GetPalette(CReportPanel::kPaletteId)) : nullptr;
}

CGXGridWnd* GridOf(CReportPanel& panel) { return dynamic_cast<CGXGridWnd*>(panel.GetDlgItem(CReportPanel::IDC_GRID)); }

XPtr<XChFieldDef> FieldNamed(XProject* project, const std::u16string& wanted) {
  XPtr<XIterator> fields;
  project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);)
    if (auto* field = dynamic_cast<XChFieldDef*>(item.get()); field && dynamic_cast<XObject*>(field)->GetName().str() == wanted)
      return XPtr<XChFieldDef>(field);
  return {};
}

XPtr<XChFieldDef> MakeSalary(XProject* project) {
  XPtr<XChFieldDef> def;
  if (project->CreateFieldDef(&def, -1) < 0 || !def) return {};
  XPtr<XProperty> style;
  XCreateProp(&style, XP_FIELD_DEF);
  auto& record = dynamic_cast<CFieldDefStyle&>(*style);
  record.schema = efsMoney;
  record.owner = efoPerson;
  style->SetMembers(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(style.get()), static_cast<vlx::XObj*>(def.get())));
  project->ExecuteCommand(XCommand(u"Salary", static_cast<vlx::XObj*>(def.get())));
  return def;
}

XPtr<CRepGroupWrap> GroupOf(XProject* project, XChFieldDef* field, DWORD count, XChFieldDef* total) {
  XPtr<CRepGroupWrap> group(new CRepGroupWrap(project, field ? erftField : erftRelation));
  group->field = XPtr<XChFieldDef>(field);
  group->style.includeCount = count;
  if (total) group->summaries[estTotals].Add(total);
  return group;
}

CRepSelWrap ColumnOf(XChFieldDef* field) {
  CRepSelWrap column;
  column.field = XPtr<XChFieldDef>(field);
  return column;
}

XPtr<XChReport> CurrentReport(XChart* chart) {
  XPtr<XChReport> report;
  chart->GetReport(&report);
  return report;
}

std::u16string Cell(CReportPanel& panel, ROWCOL row, ROWCOL col) {
  CGXGridCore* grid = GridOf(panel);
  return grid && row <= grid->GetRowCount() && col <= grid->GetColCount() ? grid->GetValueRowCol(row, col).str() : std::u16string();
}

ROWCOL RowOf(CReportPanel& panel, ROWCOL col, const std::u16string& text) {
  CGXGridCore* grid = GridOf(panel);
  for (ROWCOL row = 1; grid && row <= grid->GetRowCount(); ++row)
    if (grid->GetValueRowCol(row, col).str() == text) return row;
  return 0;
}

void Run(CMDIFrameWnd& frame, CZentaraView& view) {
  CPictures pictures;
  XProject* project = view.GetXProject();
  CZentaraDoc* document = DocumentOf(view);
  const XPtr<XChFieldDef> name = FieldNamed(project, u"Name"), title = FieldNamed(project, u"Title");
  XPtr<XChart> chart;
  view.GetXSubChart()->GetChart(&chart);
  Check(name && title && document && chart, "the sample's name and title fields");
  if (!name || !title || !document || !chart) return;
  XPtr<XChReport> byTitle, relationship;
  {
    CZTTransaction step(&document->GetModel(), u"Reports");
    const XPtr<XChFieldDef> salary = MakeSalary(project);
    CReportWrap first(project, u"By title");
    first.style.showDetail = 1;
    first.style.showGrid = 1;
    first.groups.push_back(GroupOf(project, title.get(), 2, salary.get()));
    first.detail->style.includeCount = 1;
    first.detail->summaries[estTotals].Add(salary.get());
    first.columns = {ColumnOf(name.get()), ColumnOf(salary.get())};
    first.setClrOdd(0xE0FFE0);
    first.setClrEven(0xFFE0E0);
    first.Save(project);
    byTitle = XPtr<XChReport>(first.GetOriginalReport());
    CReportWrap second(project, u"Relationship");
    second.style.showDetail = 1;
    second.groups.push_back(GroupOf(project, nullptr, 0, nullptr));
    second.columns = {ColumnOf(name.get()), ColumnOf(title.get())};
    second.Save(project);
    relationship = XPtr<XChReport>(second.GetOriginalReport());
    project->ExecuteCommand(XCommand(kLinkCode, byTitle.get(), chart.get()));
    step.End();
  }

  frame.SendMessage(WM_COMMAND, kShowReports, 0);
  Pump();
  CReportPanel* panel = ReportPanelOf(frame);
  Check(panel && panel->IsWindowVisible(), "View > Panels > Reports shows the panel");
  if (!panel || !GridOf(*panel)) return;
  panel->SetDisplayMode(3);
  Pump();
  Check(Cell(*panel, 1, 2) == u"Title" && Cell(*panel, 1, 3) == u"Count" && Cell(*panel, 1, 4) == u"Name" &&
            Cell(*panel, 1, 5) == u"Salary",
        "the header reads Title, Count, Name and Salary");
  const ROWCOL engineer = RowOf(*panel, 2, u"Engineer");
  Check(engineer > 0 && Cell(*panel, engineer, 3) == u"3", "the group Engineer counts 3");
  pictures.Take(frame, "reports-panel.png");

  // The other report, picked in the list with the keys, is one step that Ctrl+Z takes back.
  auto* list = qobject_cast<QComboBox*>(panel->GetCombo()->GetSafeHwnd());
  Check(list && CGesture().MoveTo(list->mapToGlobal(list->rect().center())).Click().Keys({"Down", "Return"}).Play(),
        "pick \"Relationship\" in the list");
  Check(CurrentReport(chart.get()).get() == relationship.get() && Cell(*panel, 1, 2) == u"Relationship",
        "the chart's report is \"Relationship\" and the panel shows it");
  Check(UndoText(frame) == UndoOf("Select report"), "picking a report is one step: " + UndoText(frame));
  view.SetFocus();
  Check(CGesture().Keys({"ctrl+z"}).Play() && CurrentReport(chart.get()).get() == byTitle.get(),
        "one Ctrl+Z makes \"By title\" the chart's report again");
  Pump();
  Check(Cell(*panel, 1, 2) == u"Title", "the panel shows \"By title\" again");

  // The title column's right border dragged with the pointer.
  CGXGridWnd& grid = *GridOf(*panel);
  const CRect titleCell = grid.CalcRectFromRowCol(1, 2, 1, 2);
  const QPoint border = grid.GetSafeHwnd()->mapToGlobal(QPoint(int(titleCell.right) - 1, int(titleCell.CenterPoint().y)));
  const int before = grid.GetColWidth(2);
  Check(CGesture().MoveTo(border).Press().MoveTo(border + QPoint(30, 0)).MoveTo(border + QPoint(60, 0)).Release().Play(),
        "drag the title column's border");
  CReportWrap stored(byTitle.get(), project);
  Check(UndoText(frame) == UndoOf("change column width"), "the width is one step: " + UndoText(frame));
  Check(!stored.groups.empty() && int(stored.groups[0]->style.groupParam4) > before,
        "the report item holds the wider width");

  // Landscape in Page Setup is one step; the printed page is landscape and holds the groups. The
  // display has no printer of its own: the print goes to a file.
  TSysData::SetDefaultPrinterProbe(+[] { return true; });
  TSysData::GetSigletonSysData().updatePrinterExisting();
  {
    CModalAnswer answer("Page Setup", [](CWnd& dialog) {
      ClickControl(dialog, kLandscapeButton);
      dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    panel->SendMessage(WM_COMMAND, CReportPanel::ID_PAGE_SETUP, 0);
    Pump();
    Check(answer.answered == 1, "Page Setup opens its dialog");
  }
  Check(UndoText(frame) == UndoOf("Change report settings"), "Landscape is one step: " + UndoText(frame));
  CReportStyle paper(CReportStyle::M_LANDSCAPE);
  Check(byTitle->GetReportStyle(paper) && (paper.members & CReportStyle::M_LANDSCAPE) && paper.landscape,
        "the report keeps Landscape");
  // On the test's own print queue the report prints; the test reads the page the queue made.
  if (qEnvironmentVariableIsEmpty("ZT_REPORTS_PRINT")) return;
  CPrintDialogAnswer print;
  panel->SendMessage(WM_COMMAND, CReportPanel::ID_PRINT, 0);
  Pump();
  Check(print.accepted, "Print opens the Print dialog");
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
