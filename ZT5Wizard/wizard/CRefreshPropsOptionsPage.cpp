#include "wizard/CRefreshPropsOptionsPage.h"

#include <iterator>

#include "ZT5Wizard/CImportManager.h"
#include "import/refresh/CRefreshPropsMgr.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"

namespace {

using Options = CRefreshPropsOptionsPage;
using Mgr = CRefreshPropsMgr;
constexpr DWORD kOptionCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kOptionPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kOptionRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kOptionEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kOptionsItems[] = {
    {EDlgItemKind::Button, Options::IDC_SUBCHART_RULES, u"Re-apply Sub-chart &Rules", 7, 7, 150, 10, kOptionCheck},
    {EDlgItemKind::Button, Options::IDC_CHART_RULES, u"Re-apply Chart Ru&les", 7, 21, 150, 10, kOptionCheck},
    {EDlgItemKind::Button, Options::IDC_PHOTO_MANAGER, u"Re-apply &Photo Manager", 7, 35, 150, 10, kOptionCheck},
    {EDlgItemKind::Button, Options::IDC_HIERARCHY, u"Refresh &Hierarchy", 7, 49, 150, 10, kOptionCheck},
    {EDlgItemKind::Button, Options::IDC_AUX_LINES, u"Refresh Au&xiliary Lines", 7, 63, 150, 10, kOptionCheck},
    {EDlgItemKind::Button, Options::IDC_COMBINED, u"Refresh Co&mbined Positions:", 7, 78, 150, 10, kOptionCheck},
    {EDlgItemKind::Button, Options::IDC_COMBINE, u"&Combine...", 180, 76, 60, 14, kOptionPush},
    {EDlgItemKind::Button, Options::IDC_GROUPED, u"Refresh Group Pos&itions:", 7, 96, 150, 10, kOptionCheck},
    {EDlgItemKind::Button, Options::IDC_GROUP, u"&Group...", 180, 94, 60, 14, kOptionPush},
    {EDlgItemKind::Text, Options::IDC_SORT_LABEL, u"Sort", 7, 116, 233, 8, 0},
    {EDlgItemKind::Button, Options::IDC_SORTING, u"Re-apply s&orting", 7, 130, 150, 10, kOptionCheck},
    {EDlgItemKind::Button, Options::IDC_SORT_CRITERIA, u"&Sort Criteria...", 180, 128, 60, 14, kOptionPush},
    {EDlgItemKind::Text, Options::IDC_UNASSIGNED_LABEL, u"Unassigned Positions", 7, 150, 233, 8, 0},
    {EDlgItemKind::Button, Options::IDC_REMOVE_UNASSIGNED, u"Remove &Unassigned Positions", 7, 164, 200, 10, kOptionCheck},
    {EDlgItemKind::Button, Options::IDC_MAINTAIN_MAPPING, u"M&aintain Mapping of Unassigned Positions", 7, 178, 200, 10, kOptionCheck},
    {EDlgItemKind::Button, Options::IDC_TOP_GROUP, u"Determine top of chart using:", 7, 194, 233, 62, BS_GROUPBOX},
    {EDlgItemKind::Button, Options::IDC_LARGEST_BRANCH, u"Lar&gest Branch", 14, 207, 80, 10, kOptionRadio | WS_GROUP},
    {EDlgItemKind::Button, Options::IDC_POSITION, u"Positio&n", 14, 223, 80, 10, kOptionRadio},
    {EDlgItemKind::Edit, Options::IDC_POSITION_VALUE, u"", 100, 221, 133, 12, kOptionEdit | WS_GROUP},
    {EDlgItemKind::Button, Options::IDC_REPORTS_TO, u"Reports&To", 14, 239, 80, 10, kOptionRadio | WS_GROUP},
    {EDlgItemKind::Edit, Options::IDC_REPORTS_TO_VALUE, u"", 100, 237, 133, 12, kOptionEdit},
    {EDlgItemKind::Edit, Options::IDC_UNUSED_VALUE, u"", 100, 205, 133, 12, kOptionEdit},
};
constexpr DLGTEMPLATE kOptionsTemplate{Options::IDD, u"Options", WS_CHILD | DS_CONTROL, 247, 263, u"MS Shell Dlg", 8, kOptionsItems,
                                       std::size(kOptionsItems)};

// The controls that wait for the source.
constexpr int kWaitingControls[] = {
    Options::IDC_SUBCHART_RULES, Options::IDC_CHART_RULES,  Options::IDC_PHOTO_MANAGER,   Options::IDC_HIERARCHY,
    Options::IDC_REMOVE_UNASSIGNED, Options::IDC_SORTING,   Options::IDC_AUX_LINES,       Options::IDC_SORT_CRITERIA,
    Options::IDC_LARGEST_BRANCH, Options::IDC_POSITION,     Options::IDC_REPORTS_TO,      Options::IDC_POSITION_VALUE,
    Options::IDC_REPORTS_TO_VALUE, Options::IDC_COMBINED,   Options::IDC_COMBINE,         Options::IDC_GROUPED,
    Options::IDC_GROUP,
};

// Each option's box, in the order of the refresh settings' bits; the data filter has none here.
struct TOptionBox {
  int box;
  Mgr::EOption option;
  DWORD disabled;  // 0: always usable
};
constexpr TOptionBox kOptionBoxes[] = {
    {Options::IDC_SUBCHART_RULES, Mgr::kApplySubchartRules, Mgr::kDisableSubchartRules},
    {Options::IDC_CHART_RULES, Mgr::kApplyChartRules, Mgr::kDisableChartRules},
    {Options::IDC_PHOTO_MANAGER, Mgr::kApplyPhotoManager, Mgr::kDisablePhotoManager},
    {Options::IDC_HIERARCHY, Mgr::kRefreshHier, 0},
    {Options::IDC_REMOVE_UNASSIGNED, Mgr::kRemoveOrphans, 0},
    {Options::IDC_SORTING, Mgr::kApplySortData, Mgr::kDisableSortData},
    {Options::IDC_AUX_LINES, Mgr::kRefreshAuxLines, Mgr::kDisableAuxLines},
    {Options::IDC_COMBINED, Mgr::kRefreshCombine, Mgr::kDisableCombine},
    {Options::IDC_GROUPED, Mgr::kRefreshGroup, Mgr::kDisableGroup},
    {Options::IDC_MAINTAIN_MAPPING, Mgr::kMaintainMapping, 0},
};

constexpr UINT IDS_TOP_REMOVES_FILTERING = 4352;

}  // namespace

BEGIN_MESSAGE_MAP(CRefreshPropsOptionsPage, ETSLayoutPropertyPage)
ON_BN_CLICKED(CRefreshPropsOptionsPage::IDC_SORT_CRITERIA, OnSortCriteria)
ON_BN_CLICKED(CRefreshPropsOptionsPage::IDC_COMBINED, OnCombinedTicked)
ON_BN_CLICKED(CRefreshPropsOptionsPage::IDC_GROUPED, OnGroupedTicked)
ON_BN_CLICKED(CRefreshPropsOptionsPage::IDC_COMBINE, OnCombine)
ON_BN_CLICKED(CRefreshPropsOptionsPage::IDC_GROUP, OnGroup)
ON_BN_CLICKED(CRefreshPropsOptionsPage::IDC_LARGEST_BRANCH, OnTopMethod)
ON_BN_CLICKED(CRefreshPropsOptionsPage::IDC_POSITION, OnTopMethod)
ON_BN_CLICKED(CRefreshPropsOptionsPage::IDC_REPORTS_TO, OnTopMethod)
END_MESSAGE_MAP()

CRefreshPropsOptionsPage::CRefreshPropsOptionsPage(CRefreshPropsMgr* manager)
    : ETSLayoutPropertyPage(kOptionsTemplate), m_pManager(manager) {}

CImportManager* CRefreshPropsOptionsPage::ImportManager() const { return m_pManager->GetCustomImport().GetImportManager(); }

bool CRefreshPropsOptionsPage::Ticked(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

void CRefreshPropsOptionsPage::Tick(int id, bool on) { CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }

void CRefreshPropsOptionsPage::Enable(int id, bool on) { GetDlgItem(id)->EnableWindow(on); }

BOOL CRefreshPropsOptionsPage::OnInitDialog() {
  ETSLayoutPropertyPage::OnInitDialog();
  m_shown = true;
  CLayoutKit& layout = Layout();
  for (const int id : {int(IDC_COMBINE), int(IDC_GROUP), int(IDC_SORT_CRITERIA)}) layout.AddItem(id, 1, 0, 1, 0);
  for (const int id : {int(IDC_SORT_LABEL), int(IDC_UNASSIGNED_LABEL), int(IDC_TOP_GROUP), int(IDC_POSITION_VALUE), int(IDC_REPORTS_TO_VALUE)})
    layout.AddItem(id, 0, 0, 1, 0);
  GetDlgItem(IDC_UNUSED_VALUE)->ShowWindow(SW_HIDE);
  TakeSettings();
  ShowOptions();
  m_waiting = !m_pManager->GetSourceProject();
  if (m_waiting) EnableOptions(false);
  else ApplyDisabledOptions();
  return TRUE;
}

BOOL CRefreshPropsOptionsPage::OnSetActive() {
  if (m_waiting && m_pManager->GetSourceProject()) {
    m_waiting = false;
    TakeSettings();
    EnableOptions(true);
    ShowOptions();
    ApplyDisabledOptions();
  }
  return ETSLayoutPropertyPage::OnSetActive();
}

void CRefreshPropsOptionsPage::TakeSettings() {
  if (const CImportManager* import = ImportManager()) {
    m_combine = CombineSettingsOf(*import);
    m_group = GroupSettingsOf(*import);
  }
}

void CRefreshPropsOptionsPage::EnableOptions(bool on) {
  for (const int id : kWaitingControls) Enable(id, on);
}

void CRefreshPropsOptionsPage::ShowOptions() {
  for (const TOptionBox& each : kOptionBoxes) Tick(each.box, m_pManager->IsOption(each.option));
}

void CRefreshPropsOptionsPage::ApplyDisabledOptions() {
  for (const TOptionBox& each : kOptionBoxes)
    if (each.disabled && m_pManager->IsDisabled(Mgr::EDisabled(each.disabled))) {
      Tick(each.box, false);
      Enable(each.box, false);
    }
  Enable(IDC_COMBINE, !m_pManager->IsDisableCombine() && Ticked(IDC_COMBINED));
  Enable(IDC_GROUP, !m_pManager->IsDisableGroup() && Ticked(IDC_GROUPED));
  ShowTopOfChart();
}

void CRefreshPropsOptionsPage::ShowTopOfChart() {
  CString value;
  const ETopOfChart method = ImportManager() ? ImportManager()->GetTopOfChartMethod(&value) : kTopLargestBranch;
  const int chosen = method == kTopPositionValue ? IDC_POSITION : method == kTopReportsToValue ? IDC_REPORTS_TO : IDC_LARGEST_BRANCH;
  for (const int radio : {int(IDC_LARGEST_BRANCH), int(IDC_POSITION), int(IDC_REPORTS_TO)}) Tick(radio, radio == chosen);
  if (chosen == IDC_POSITION) GetDlgItem(IDC_POSITION_VALUE)->SetWindowText(value);
  if (chosen == IDC_REPORTS_TO) GetDlgItem(IDC_REPORTS_TO_VALUE)->SetWindowText(value);
  OnTopMethod();
}

void CRefreshPropsOptionsPage::OnTopMethod() {
  Enable(IDC_POSITION_VALUE, Ticked(IDC_POSITION));
  Enable(IDC_REPORTS_TO_VALUE, Ticked(IDC_REPORTS_TO));
}

int CRefreshPropsOptionsPage::ChosenTopMethod() const {
  return Ticked(IDC_POSITION) ? kTopPositionValue : Ticked(IDC_REPORTS_TO) ? kTopReportsToValue : kTopLargestBranch;
}

void CRefreshPropsOptionsPage::OnSortCriteria() {
  bool enabled = false;
  if (!m_pManager->ModifySortData(enabled) || !enabled) return;
  Enable(IDC_SORTING, true);
  Tick(IDC_SORTING, true);
}

void CRefreshPropsOptionsPage::OnCombinedTicked() { Enable(IDC_COMBINE, Ticked(IDC_COMBINED)); }

void CRefreshPropsOptionsPage::OnGroupedTicked() { Enable(IDC_GROUP, Ticked(IDC_GROUPED)); }

void CRefreshPropsOptionsPage::OnCombine() { RunPeerSheet(m_combine, RunCombineSheet); }

void CRefreshPropsOptionsPage::OnGroup() { RunPeerSheet(m_group, RunGroupSheet); }

void CRefreshPropsOptionsPage::RunPeerSheet(CCombineInfo& copy, int (*run)(XProject*, CCombineInfo*, CWnd*)) {
  if (!m_pManager->BuildTree()) return;
  CCombineInfo shown = copy;
  shown.mainShown = shown.enabled;
  if (run(m_pManager->GetSourceProject(), &shown, this) != IDOK) return;
  if (!shown.criteriaOn) shown.criteria = nullptr;
  copy = shown;
}

BOOL CRefreshPropsOptionsPage::OnKillActive() {
  CImportManager* import = ImportManager();
  if (m_waiting || !import) return ETSLayoutPropertyPage::OnKillActive();
  m_ticked.clear();
  for (const TOptionBox& each : kOptionBoxes) m_ticked.emplace_back(each.option, Ticked(each.box));
  CString stored;
  const int storedMethod = import->GetTopOfChartMethod(&stored), method = ChosenTopMethod();
  CString value = method == kTopPositionValue    ? GetDlgItem(IDC_POSITION_VALUE)->GetWindowText()
                  : method == kTopReportsToValue ? GetDlgItem(IDC_REPORTS_TO_VALUE)->GetWindowText()
                                                 : CString();
  value.Trim();
  stored.Trim();
  const bool changed = method != storedMethod || (method != kTopLargestBranch && value.CompareNoCase(stored.GetString()) != 0);
  if (!changed) return ETSLayoutPropertyPage::OnKillActive();
  CCustomImport& replay = m_pManager->GetCustomImport();
  if (replay.HasDataFilter() || replay.HasMapperChanges()) {
    CString question;
    AfxLoadString(IDS_TOP_REMOVES_FILTERING, question);
    if (AfxMessageBox(question.GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
      ShowTopOfChart();
      return ETSLayoutPropertyPage::OnKillActive();
    }
  }
  CWaitCursor wait;
  m_pManager->SetNeedBuildTree();
  replay.ClearDataFilter();
  import->SetTopOfChartMethod(ETopOfChart(method), value.GetString());
  return ETSLayoutPropertyPage::OnKillActive();
}

void CRefreshPropsOptionsPage::OnOK() {
  // A page never shown holds no settings of its own.
  if (!m_shown) return;
  if (CImportManager* import = ImportManager()) {
    TakeCombineSettings(*import, m_combine);
    TakeGroupSettings(*import, m_group);
  }
  for (const auto& [option, on] : m_ticked) m_pManager->SetOption(option, on);
}
