#include "ZTViewCtrl/ReportPanel.h"

#include <vector>

#include "VLZtsm/TSysData.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CReportStyle.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/ISelectionChange.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "bars/StaticToolBar.h"
#include "dialogs/GridPageSetupDlg.h"
#include "panels/reports/RepComboDlg.h"
#include "panels/reports/ReportCtrl.h"
#include "panels/reports/ReportStrings.h"
#include "platform/ResModule.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Menu.h"
#include "platform/ui/NewMenu.h"
#include "vlx/XBacking.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"
#include "vlx/XUpdator.h"

using namespace ReportControl;

namespace {

constexpr UINT IDS_CAPTION = 12197, IDI_PALETTE = 12653, IDS_DYNAMIC = 12201, IDS_DYNAMIC_LIMITED = 12206,
               IDS_SELECTION_ONLY = 12202, IDS_ALL_ORPHANS = 12203, IDS_ENTIRE_CHART = 12204, IDS_ALL_RECORDS = 12205;
constexpr UINT kPageSetupHelp = 247;
constexpr LONG kReportsClass = -11, kFieldDefsClass = -18, kNoChartClass = -42;
constexpr DWORD kCurrentReportChanged = 0x8000, kBoxesChanged = 0x20, kChartLayoutChanged = 0x800;
constexpr DWORD kFieldValueBits = 0x4040;
constexpr LONG kSkipFieldCheck = 64;
constexpr int kComboBarHeight = 26;

XPtr<XChReport> ChartReport(XChart* chart) {
  XPtr<XChReport> report;
  if (chart) chart->GetReport(&report);
  return report;
}

}  // namespace

BEGIN_MESSAGE_MAP(CReportPanel, CFrameWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
ON_COMMAND(CReportPanel::ID_NEW_REPORT, OnNewReport)
ON_COMMAND(CReportPanel::ID_MANAGE_REPORTS, OnManageReports)
ON_COMMAND(CReportPanel::ID_EDIT_REPORT, OnEditReport)
ON_COMMAND(CReportPanel::ID_DELETE_REPORT, OnDeleteReport)
ON_COMMAND(CReportPanel::ID_PRINT, OnPrint)
ON_COMMAND(CReportPanel::ID_PREVIEW, OnPreview)
ON_COMMAND(CReportPanel::ID_PAGE_SETUP, OnPageSetup)
ON_COMMAND(CReportPanel::ID_COPY, OnCopy)
ON_COMMAND(CReportPanel::ID_SEND_TO_EXCEL, OnSendToExcel)
ON_COMMAND(CReportPanel::ID_SELECT_ALL, OnSelectAll)
ON_COMMAND(CReportPanel::ID_DYNAMIC, OnDynamic)
ON_COMMAND(CReportPanel::ID_SELECTION_ONLY, OnSelectionOnly)
ON_COMMAND(CReportPanel::ID_ORPHANS, OnOrphans)
ON_COMMAND(CReportPanel::ID_ENTIRE_CHART, OnEntireChart)
ON_COMMAND(CReportPanel::ID_ALL_RECORDS, OnAllRecords)
ON_COMMAND(CReportPanel::ID_LIMIT_TO_SUBCHART, OnLimitToSubChart)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_NEW_REPORT, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_MANAGE_REPORTS, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_EDIT_REPORT, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_DELETE_REPORT, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_PRINT, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_PREVIEW, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_PAGE_SETUP, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_COPY, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_SEND_TO_EXCEL, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_SELECT_ALL, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_DYNAMIC, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_SELECTION_ONLY, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_ORPHANS, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_ENTIRE_CHART, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_ALL_RECORDS, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(CReportPanel::ID_LIMIT_TO_SUBCHART, OnUpdateCommand)
END_MESSAGE_MAP()

CReportPanel::CReportPanel(IPaletteManager* manager, IReportManager* reports)
    : CZTPalette(manager), m_reports(reports), m_grid(std::make_unique<CReportCtrl>(nullptr, this)) {
  m_bAutoDelete = TRUE;
}

CReportPanel::~CReportPanel() = default;

bool CReportPanel::doCreate(XChartApp* app, CWnd* parent) {
  m_app = app;
  if (!Create(nullptr, u"reportPanel", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), parent, kPaletteId)) return false;
  m_toolbarPlace = std::make_unique<CWnd>();
  m_toolbar = std::make_unique<CZTStaticToolBar>();
  if (!m_toolbarPlace->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 26), this, IDW_TOOLBAR) ||
      !m_toolbar->LoadToolBar(IDR_TOOLBAR, IDB_TOOLBAR, HostKind() != 0 ? IDR_VIEWER_TOOLBAR : IDR_TOOLBAR) ||
      !m_toolbar->Subclass(IDW_TOOLBAR, this, CZTToolBarBase::kFlatLook, CBRS_TOOLTIPS | CBRS_FLYBY))
    return false;
  m_toolbar->SetOwner(this);
  m_comboBar = std::make_unique<CRepComboDlg>(this);
  if (!m_comboBar->Create(this)) return false;
  m_comboBar->EnableBar(false);
  if (CWnd* mode = m_comboBar->GetModeButton()) mode->SetWindowText(DisplayModeText());
  if (!m_grid->Create(this, CRect(0, 0, 100, 100), IDC_GRID)) return false;
  DoLayout();
  RegisterIn(app);
  return true;
}

void CReportPanel::OnSize(UINT, int, int) { DoLayout(); }

void CReportPanel::OnDestroy() {
  UnregisterFrom(m_app);
  DetachFromManager();
  m_grid.reset();
  m_comboBar.reset();
  m_toolbar.reset();
  m_toolbarPlace.reset();
}

void CReportPanel::DoLayout() {
  if (!GetSafeHwnd() || !m_grid || !m_grid->GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  int top = client.top;
  if (m_comboBar && m_comboBar->GetSafeHwnd()) {
    m_comboBar->MoveWindow(CRect(client.left, top, client.right, top + kComboBarHeight));
    top += kComboBarHeight;
  }
  if (m_toolbar && m_toolbarPlace) {
    const CSize size = m_toolbar->RecalcLayout();
    m_toolbarPlace->MoveWindow(CRect(client.left, top, client.right, top + size.cy));
    top += size.cy;
  }
  m_grid->MoveWindow(CRect(client.left, top, client.right, client.bottom));
}

int CReportPanel::HostKind() const {
  XBacking* backing = m_app ? m_app->getBacking() : nullptr;
  return backing ? backing->GetAppKind() : 2;
}

HICON CReportPanel::GetIcon() {
  static HICON icon = LoadIcon(nullptr, MAKEINTRESOURCEW(IDI_PALETTE));
  return icon;
}

CString CReportPanel::GetCaption() { return ReportText(IDS_CAPTION); }

CComboBox* CReportPanel::GetCombo() const { return m_comboBar ? m_comboBar->GetCombo() : nullptr; }

bool CReportPanel::ContainsReports() const {
  CComboBox* combo = GetCombo();
  return combo && combo->GetCount() > 0;
}

CZTToolBarBase* CReportPanel::GetToolBar() const { return m_toolbar.get(); }

XChReport* CReportPanel::SelectedReport() const {
  CComboBox* combo = GetCombo();
  const int index = combo ? combo->GetCurSel() : -1;
  return index < 0 ? nullptr : reinterpret_cast<XChReport*>(combo->GetItemData(index));
}

bool CReportPanel::HasSelectedReport() const { return SelectedReport() != nullptr; }

void CReportPanel::SelectComboReport(XChReport* report) {
  CComboBox* combo = GetCombo();
  if (!combo || !report) return;
  for (int i = 0; i < combo->GetCount(); ++i)
    if (reinterpret_cast<XChReport*>(combo->GetItemData(i)) == report) {
      combo->SetCurSel(i);
      return;
    }
}

// The list ---------------------------------------------------------------------------------------

void CReportPanel::RefillCombo(XChReport* wanted) {
  CComboBox* combo = GetCombo();
  if (!combo) return;
  XPtr<XChReport> keep(wanted ? wanted : SelectedReport());
  combo->ResetContent();
  m_grid->SetReport(nullptr);
  if (m_project) {
    XPtr<XIterator> reports;
    m_project->EnumReports(&reports);
    for (XPtr<vlx::XObj> next; reports && reports->GetNext(&next);)
      if (auto* report = dynamic_cast<XChReport*>(next.get())) {
        auto* named = dynamic_cast<XObject*>(report);
        const int index = combo->AddString((named ? named->GetName() : CString()).GetString());
        combo->SetItemData(index, DWORD_PTR(report));
      }
  }
  const bool empty = combo->GetCount() == 0;
  if (!empty) {
    combo->SetCurSel(0);
    SelectComboReport(keep.get());
    DoSelChangeCombo();
  } else {
    m_grid->ClearReport(true);
  }
  m_comboBar->EnableBar(!empty);
  if (m_grid->GetSafeHwnd()) m_grid->Invalidate();
}

void CReportPanel::DoSelChangeCombo() {
  XChReport* report = SelectedReport();
  const bool changed = report != m_grid->GetReport();
  if (changed) m_grid->SetReport(report);
  if (report && m_chart) {
    XCommand select(kLinkCode, report, m_chart.get());
    // The host's step only when the chart's report really changes.
    if (!m_reports) m_project->ExecuteCommand(select);
    else if (ChartReport(m_chart.get()).get() != report) DoCommand(select, ReportText(IDS_SELECT_REPORT).GetString());
  }
  if (!changed) return;
  if (report && m_chart) Refill();
  else m_grid->ClearReport(true);
}

void CReportPanel::Refill() { m_grid->FillReport(m_chart.get(), m_positions.get()); }

void CReportPanel::DoCommand(XCommand& command, const WCHAR* undoText) {
  if (!m_project) return;
  if (m_reports) m_reports->ExecuteReportCommand(command, m_project, undoText);
  else m_project->ExecuteCommand(command);
}

void CReportPanel::ShowReturned(XChReport* report) {
  if (!report) return;
  SelectComboReport(report);
  DoSelChangeCombo();
}

// Display modes ------------------------------------------------------------------------------------

CString CReportPanel::DisplayModeText() const {
  switch (m_grid->GetDisplayChoice()) {
    case 0: return ReportText(m_grid->GetLimitToSubChart() ? IDS_DYNAMIC_LIMITED : IDS_DYNAMIC);
    case 1: return ReportText(IDS_SELECTION_ONLY);
    case 2: return ReportText(IDS_ALL_ORPHANS);
    case 3: return ReportText(IDS_ENTIRE_CHART);
    default: return ReportText(IDS_ALL_RECORDS);
  }
}

void CReportPanel::SetDisplayMode(int mode) {
  if (mode != m_grid->GetDisplayChoice()) {
    m_grid->SetDisplayChoice(CReportCtrl::EChoices(mode));
    if (CWnd* button = m_comboBar ? m_comboBar->GetModeButton() : nullptr) button->SetWindowText(DisplayModeText());
    Refill();
  }
  if (m_grid->GetSafeHwnd()) m_grid->SetFocus();
}

void CReportPanel::ToggleLimitToSubChart() {
  m_grid->SetLimitToSubChart(!m_grid->GetLimitToSubChart());
  if (CWnd* button = m_comboBar ? m_comboBar->GetModeButton() : nullptr) button->SetWindowText(DisplayModeText());
  if (m_grid->GetSafeHwnd()) m_grid->SetFocus();
  Refill();
}

void CReportPanel::handleDisplayModeMenu() {
  CMenu menu;
  CMenu* popup = menu.LoadMenu(IDR_DISPLAY_MODE_MENU) ? menu.GetSubMenu(1) : nullptr;
  if (!popup) return;
  const CPoint point = m_comboBar ? m_comboBar->GetMenuPoint() : CPoint();
  for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
    const UINT id = popup->GetMenuItemID(i);
    if (id == 0 || id == UINT(-1)) continue;
    popup->EnableMenuItem(id, MF_BYCOMMAND | (IsCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
  }
  const int mode = m_grid->GetDisplayChoice();
  const UINT modes[] = {ID_DYNAMIC, ID_SELECTION_ONLY, ID_ORPHANS, ID_ENTIRE_CHART, ID_ALL_RECORDS};
  popup->CheckMenuItem(modes[mode], MF_BYCOMMAND | MF_CHECKED);
  if ((mode == 0 && m_grid->GetLimitToSubChart()) || mode == 1) popup->CheckMenuItem(ID_LIMIT_TO_SUBCHART, MF_BYCOMMAND | MF_CHECKED);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CReportPanel::handleContextMenu(CWnd*, CPoint point) {
  const bool editing = HostKind() == 0;
  CNewMenu menu;
  CMenu* popup = menu.LoadMenu(editing ? IDR_MENU : IDR_VIEWER_MENU) ? menu.GetSubMenu(0) : nullptr;
  if (!popup) return;
  if (!editing) {
    if (m_noPrint) {
      popup->DeleteMenu(ID_PRINT, MF_BYCOMMAND);
      popup->DeleteMenu(ID_PREVIEW, MF_BYCOMMAND);
    }
    if (m_noExcel) popup->DeleteMenu(ID_SEND_TO_EXCEL, MF_BYCOMMAND);
  }
  for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
    const UINT id = popup->GetMenuItemID(i);
    if (id != 0 && id != UINT(-1)) popup->EnableMenuItem(id, MF_BYCOMMAND | (IsCommandEnabled(id) ? MF_ENABLED : MF_GRAYED));
  }
  menu.LoadToolBar(IDR_TOOLBAR);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Commands ---------------------------------------------------------------------------------------

bool CReportPanel::CanPrintReport() {
  return !m_noPrint && m_grid->GetReport() && m_grid->GetRowCount() > 0;
}

bool CReportPanel::IsCommandEnabled(UINT id) {
  switch (id) {
    case ID_NEW_REPORT: return m_chart != nullptr;
    case ID_MANAGE_REPORTS: return m_project != nullptr;
    case ID_EDIT_REPORT:
    case ID_DELETE_REPORT:
    case ID_COPY:
    case ID_SELECT_ALL: return HasSelectedReport();
    case ID_PRINT:
    case ID_PREVIEW:
    case ID_PAGE_SETUP: return CanPrintReport() && TSysData::GetSigletonSysData().hasDefaultPrinter();
    // Sending waits for the program's workbook export.
    case ID_SEND_TO_EXCEL: return false;
    case ID_LIMIT_TO_SUBCHART: return m_grid->GetDisplayChoice() == 0;
    case ID_DYNAMIC:
    case ID_SELECTION_ONLY:
    case ID_ORPHANS:
    case ID_ENTIRE_CHART:
    case ID_ALL_RECORDS: return true;
    default: return false;
  }
}

void CReportPanel::OnUpdateCommand(CCmdUI* ui) {
  ui->Enable(IsCommandEnabled(ui->m_nID));
  const int mode = m_grid->GetDisplayChoice();
  switch (ui->m_nID) {
    case ID_DYNAMIC: SetRadioCmdUI(ui, mode == 0); break;
    case ID_SELECTION_ONLY: SetRadioCmdUI(ui, mode == 1); break;
    case ID_ORPHANS: SetRadioCmdUI(ui, mode == 2); break;
    case ID_ENTIRE_CHART: SetRadioCmdUI(ui, mode == 3); break;
    case ID_ALL_RECORDS: SetRadioCmdUI(ui, mode == 4); break;
    case ID_LIMIT_TO_SUBCHART: ui->SetCheck((mode == 0 && m_grid->GetLimitToSubChart()) || mode == 1); break;
    default: break;
  }
}

void CReportPanel::NewReport() {
  if (!GetCombo() || !m_reports || !m_project) return;
  ShowReturned(m_reports->DoReportAction(IReportManager::kNewReport, nullptr, m_project));
}

void CReportPanel::hanleFirstClick() {
  if (m_project && HostKind() == 0) NewReport();
}

void CReportPanel::ManageReports() {
  if (!m_reports || !m_project) return;
  m_grid->BeginUpdate();
  XChReport* report = m_reports->DoReportAction(IReportManager::kManageReports, SelectedReport(), m_project);
  ShowReturned(report);
  m_grid->EndUpdate();
}

void CReportPanel::OnEditReport() {
  if (!m_reports || !m_project || !HasSelectedReport()) return;
  ShowReturned(m_reports->DoReportAction(IReportManager::kEditReport, SelectedReport(), m_project));
}

void CReportPanel::OnDeleteReport() {
  if (m_reports && m_project && HasSelectedReport())
    m_reports->DoReportAction(IReportManager::kDeleteReport, SelectedReport(), m_project);
}

void CReportPanel::OnPrint() {
  if (IsCommandEnabled(ID_PRINT)) m_grid->PrintReport();
}

void CReportPanel::OnPreview() {
  if (CanPrintReport()) m_grid->PreviewReport();
}

void CReportPanel::OnCopy() {
  if (HasSelectedReport()) m_grid->CopyToClipboard(false);
}

void CReportPanel::OnSendToExcel() {}

void CReportPanel::OnSelectAll() {
  if (HasSelectedReport()) m_grid->SelectAll();
}

void CReportPanel::PageSetup() {
  XChReport* report = SelectedReport();
  IPrintDataHolder* holder = m_app ? m_app->getPrintDataHolder() : nullptr;
  if (!report || !CanPrintReport() || !holder) return;
  CReportStyle paper(CReportStyle::M_PAPER | CReportStyle::M_LANDSCAPE);
  report->GetReportStyle(paper);
  CGridPageSetupDlg dialog(holder, kPageSetupHelp, m_app->getMainWnd());
  if (paper.members & CReportStyle::M_PAPER) dialog.m_nPaperSize = int(paper.paperSize);
  dialog.m_bLandscape = (paper.members & CReportStyle::M_LANDSCAPE) && paper.landscape;
  if (dialog.DoModal() != IDOK) return;
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_REPORT) || !property) return;
  auto& style = dynamic_cast<CReportStyle&>(*property);
  style = paper;
  style.paperSize = DWORD(dialog.m_nPaperSize);
  style.landscape = dialog.m_bLandscape ? 1 : 0;
  style.members = CReportStyle::M_PAPER | CReportStyle::M_LANDSCAPE;
  property->SetMembers(style.members);
  XCommand command(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(report));
  DoCommand(command, ReportText(IDS_CHANGE_REPORT_SETTINGS).GetString());
}

// Palette ----------------------------------------------------------------------------------------

void CReportPanel::OnAfterHideShow(bool shown) {
  if (shown) m_grid->RefillIfPending(true);
}

void CReportPanel::HideCommandButton(UINT id) {
  if (!m_toolbar) return;
  m_toolbar->HideButton(m_toolbar->CommandToIndex(id), TRUE);
  DoLayout();
}

void CReportPanel::DisableSendToExcel() {
  m_noExcel = true;
  HideCommandButton(ID_SEND_TO_EXCEL);
}

void CReportPanel::DisablePrint() {
  if (HostKind() == 0) return;
  m_noPrint = true;
  HideCommandButton(ID_PRINT);
  HideCommandButton(ID_PREVIEW);
  HideCommandButton(ID_PAGE_SETUP);
}

// Notifications ------------------------------------------------------------------------------------

void CReportPanel::ClearAll() {
  m_project = nullptr;
  m_chart.Release();
  m_subChart.Release();
  m_positions.Release();
  if (!GetSafeHwnd() || !GetCombo()) return;
  GetCombo()->ResetContent();
  m_comboBar->EnableBar(false);
  m_grid->ClearReport(true);
  Invalidate();
}

void CReportPanel::OnSelectionChanged(ISelectionChange* change, CZTView*) {
  if (!GetSafeHwnd() || !change) {
    ClearAll();
    return;
  }
  XProject* project = change->getXProject();
  XPtr<XChart> chart(change->getXChart());
  XPtr<XChSubChart> subChart(change->getXSubchart());
  XPtr<CXARObjList> positions(new CXARObjList);
  if (CZTSelection* selection = change->getZtSelection()) {
    CXObjList boxes;
    selection->GetBoxList(boxes);
    boxes.Restart();
    for (XPtr<vlx::XObj> next; boxes.GetNext(&next);) positions->Add(next.get());
  }
  const int mode = m_grid->GetDisplayChoice();
  const bool limited = m_grid->GetLimitToSubChart();
  if (positions->GetSize() == 0 && mode == 0 && limited && subChart) {
    XPtr<XChPosition> root;
    if (!subChart->GetRootBox(&root) || !root) {
      auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
      root = XPtr<XChPosition>(tree ? tree->GetRootPosition() : nullptr);
    }
    XPtr<XIterator> below;
    if (root) root->EnumChildren(&below);
    for (XPtr<vlx::XObj> next; below && below->GetNext(&next);) positions->Add(next.get());
  }
  const bool projectChanged = project != m_project;
  bool rebuild = projectChanged || chart.get() != m_chart.get();
  if (!rebuild) {
    const bool samePositions = m_positions && CReportCtrl::IsSameSelection(m_positions.get(), positions.get());
    if (mode == 0) rebuild = !samePositions || (limited && subChart.get() != m_subChart.get());
    else rebuild = mode == 1;
  }
  XPtr<XChReport> chartReport;
  if (chart.get() != m_chart.get()) chartReport = ChartReport(chart.get());
  m_project = project;
  m_chart = chart;
  m_positions = positions;
  m_subChart = subChart;
  if (projectChanged) {
    RefillCombo(chartReport.get());
    Invalidate();
  } else if (rebuild) {
    if (chartReport) {
      SelectComboReport(chartReport.get());
      if (SelectedReport() == chartReport.get()) m_grid->SetReport(chartReport.get());
    }
    if (m_grid->GetReport()) Refill();
    else m_grid->ClearReport(true);
  } else {
    Invalidate();
  }
}

void CReportPanel::OnDocumentClosed(XProject* project) {
  if (project && project == m_project) ClearAll();
}

void CReportPanel::OnItemsChanged(XUpdator* updator) {
  if (!updator || !m_project || updator->GetProject() != m_project) return;
  m_grid->BeginUpdate();
  const DWORD chartFlags = m_chart ? updator->GetObjectFlags(m_chart.get()) : updator->GetChangeFlags(kNoChartClass);
  XPtr<XChReport> chartReport;
  if (chartFlags & kCurrentReportChanged) chartReport = ChartReport(m_chart.get());
  const DWORD reportFlags = updator->GetChangeFlags(kReportsClass);
  if (reportFlags & ~kBoxesChanged) {
    RefillCombo(chartReport.get());
  } else if (chartReport && chartReport.get() != m_grid->GetReport()) {
    SelectComboReport(chartReport.get());
    DoSelChangeCombo();
  }
  const bool rows = ((chartFlags & kBoxesChanged) && m_grid->GetDisplayChoice() != 4) ||
                    updator->GetChangeFlags(kFieldDefsClass) != 0 || (chartFlags & kChartLayoutChanged) ||
                    CheckFieldUpdate(updator);
  if ((rows || (reportFlags & kBoxesChanged)) && m_grid->GetReport()) Refill();
  m_grid->EndUpdate();
}

bool CReportPanel::CheckFieldUpdate(XUpdator* updator) {
  const int mode = m_grid->GetDisplayChoice();
  CProjectStyle style(kSkipFieldCheck);
  if (auto* proped = dynamic_cast<XProped*>(m_project)) {
    XPtr<XProperty> property;
    if (XCreateProp(&property, XP_PROJECT) && property && proped->GetProp(0, property.get()))
      if (auto* read = dynamic_cast<CProjectStyle*>(property.get())) style = *read;
  }
  if ((style.members & kSkipFieldCheck) && mode == 2) return false;
  if (mode == 3 || mode == 4) {
    XPtr<XChart> chart;
    if (m_subChart) m_subChart->GetChart(&chart);
    if (!chart) return false;
    struct CTouched {
      XUpdator* updator;
      bool found = false;
    } touched{updator};
    chart->ForEachBox(
        [](XChPosition* box, void* context) {
          auto* state = static_cast<CTouched*>(context);
          state->found = state->found || (state->updator->GetObjectFlags(box) & kFieldValueBits);
        },
        &touched, 0, 0);
    return touched.found;
  }
  std::vector<vlx::XObj*> objects;
  if (m_subChart) objects.push_back(m_subChart.get());
  if (m_positions)
    for (const XPtr<vlx::XObj>& position : m_positions->Objects()) {
      objects.push_back(position.get());
      if (mode == 0 && !m_grid->GetLimitToSubChart())
        if (auto* box = dynamic_cast<XChPosition*>(position.get())) {
          XPtr<XIterator> below;
          box->EnumChildren(&below);
          for (XPtr<vlx::XObj> next; below && below->GetNext(&next);)
            if (updator->GetObjectFlags(next.get()) & kFieldValueBits) return true;
        }
    }
  for (vlx::XObj* object : objects)
    if (updator->GetObjectFlags(object) & kFieldValueBits) return true;
  return false;
}
