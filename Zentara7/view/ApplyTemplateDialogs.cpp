#include "view/ApplyTemplateDialogs.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/XChartApp.h"
#include "document/ModelStrings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace {

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kOk = BS_DEFPUSHBUTTON | WS_TABSTOP, kPush = BS_PUSHBUTTON | WS_TABSTOP;

using D = CApplyTemplateDlg;

constexpr DLGITEMTEMPLATE kApplyItems[] = {
    {EDlgItemKind::Button, -1, u"Apply to", 7, 7, 120, 50, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Button, D::IDC_ENTIRE_CHART, u"En&tire chart", 14, 18, 100, 10, kFirstRadio},
    {EDlgItemKind::Button, D::IDC_ACTIVE_SUBCHART, u"&Active sub-chart", 14, 30, 100, 10, kRadio},
    {EDlgItemKind::Button, D::IDC_SELECTED_SUBCHARTS, u"&Selected sub-chart", 14, 42, 100, 10, kRadio},
    {EDlgItemKind::Button, -1, u"Apply", 134, 7, 120, 50, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Button, D::IDC_LOOK_AND_FEEL, u"&Look and Feel", 141, 18, 100, 10, kFirstRadio},
    {EDlgItemKind::Button, D::IDC_CONTENTS, u"&Contents", 141, 30, 100, 10, kRadio},
    {EDlgItemKind::Button, D::IDC_BOX_LAYOUT, u"Copy &Box Layout", 7, 64, 120, 10, kCheck | WS_GROUP},
    {EDlgItemKind::Button, D::IDC_CONSTANTS, u"Cop&y Constants", 7, 76, 120, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_GROUPS, u"Copy &Groups", 7, 88, 120, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_PROFILES, u"Copy &Profiles", 7, 100, 120, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_REPORTS, u"Copy &Reports", 7, 112, 120, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_DIRECTORIES, u"Copy &Directories", 134, 64, 120, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_CONDITIONAL_FORMATS, u"Copy C&onditional Formats", 134, 76, 120, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_CHART_RULES, u"Copy Chart R&ules", 134, 88, 120, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_MASTER_PAGE, u"Copy &Master Page", 134, 100, 120, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_SEARCH, u"Copy Searc&h", 134, 112, 120, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_DESIGN, u"D&esign", 7, 128, 120, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_BRANCH, u"Bra&nch", 134, 128, 120, 10, kCheck},
    {EDlgItemKind::Button, D::IDC_CHECK_ALL, u"Unchec&k All", 7, 146, 60, 14, kPush | WS_GROUP},
    {EDlgItemKind::Button, IDOK, u"OK", 150, 146, 50, 14, kOk},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 204, 146, 50, 14, kPush},
};
constexpr DLGTEMPLATE kApplyTemplate = {D::IDD, u"Apply Template Properties", kDialogStyle, 261, 167, u"MS Sans Serif", 8,
                                        kApplyItems, std::size(kApplyItems)};

using P = CApplyTemplatePrompt;

constexpr DLGITEMTEMPLATE kPromptItems[] = {
    {EDlgItemKind::Text, -1,
     u"Selected template contains elements that already are defined in the current project.\r\nDo you want to:", 7, 7,
     240, 20, 0},
    {EDlgItemKind::Button, -1, u"Action", 7, 30, 240, 40, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Button, P::IDC_IGNORE, u"Ignore duplicate elements in the template file", 14, 42, 220, 10, kFirstRadio},
    {EDlgItemKind::Button, P::IDC_OVERWRITE, u"Overwrite the elements in the current project", 14, 54, 220, 10, kRadio},
    {EDlgItemKind::Button, IDOK, u"OK", 143, 76, 50, 14, kOk},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 197, 76, 50, 14, kPush},
};
constexpr DLGTEMPLATE kPromptTemplate = {P::IDD, u"", kDialogStyle, 254, 97, u"MS Sans Serif", 8, kPromptItems,
                                         std::size(kPromptItems)};

// The copy options that Contents offers and clears, with Design and Branch after them.
constexpr int kContentsOptions = 10;
struct COption {
  int id;
  int D::*member;
};
constexpr COption kOptions[] = {
    {D::IDC_BOX_LAYOUT, &D::m_copyBoxLayout},       {D::IDC_REPORTS, &D::m_copyReports},
    {D::IDC_PROFILES, &D::m_copyProfiles},          {D::IDC_DIRECTORIES, &D::m_copyDirectories},
    {D::IDC_GROUPS, &D::m_copyGroups},              {D::IDC_CONDITIONAL_FORMATS, &D::m_copyCondFormats},
    {D::IDC_CHART_RULES, &D::m_copyChartRules},     {D::IDC_MASTER_PAGE, &D::m_copyMasterPage},
    {D::IDC_CONSTANTS, &D::m_copyConstants},        {D::IDC_SEARCH, &D::m_copySearch},
    {D::IDC_DESIGN, &D::m_design},                  {D::IDC_BRANCH, &D::m_branch},
};
constexpr int kApplyToIds[] = {D::IDC_ENTIRE_CHART, D::IDC_ACTIVE_SUBCHART, D::IDC_SELECTED_SUBCHARTS};

}  // namespace

BEGIN_MESSAGE_MAP(CApplyTemplateDlg, CHelpDlg)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_LOOK_AND_FEEL, OnApplyWhat)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_CONTENTS, OnApplyWhat)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_CHECK_ALL, OnCheckAll)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_BOX_LAYOUT, OnOption)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_CONSTANTS, OnOption)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_GROUPS, OnOption)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_PROFILES, OnOption)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_REPORTS, OnOption)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_DIRECTORIES, OnOption)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_CONDITIONAL_FORMATS, OnOption)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_CHART_RULES, OnOption)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_MASTER_PAGE, OnOption)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_SEARCH, OnOption)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_DESIGN, OnOption)
ON_BN_CLICKED(CApplyTemplateDlg::IDC_BRANCH, OnOption)
END_MESSAGE_MAP()

CApplyTemplateDlg::CApplyTemplateDlg(CWnd* parent, XProject* project) : CHelpDlg(kApplyTemplate, parent), m_project(project) {}

EApplyMode CApplyTemplateDlg::GetApplyMode() const {
  switch (m_applyTo) {
    case kEntireChart: return EApplyMode(8);
    case kSelectedSubCharts: return EApplyMode(6);
    default: return EApplyMode(7);
  }
}

BOOL CApplyTemplateDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  // Selected sub-charts add nothing when the one selected is the one shown.
  std::vector<int64_t> selected;
  XChartApp* hub = AfxGetChartApp();
  if (hub) hub->GetSelectedSubchartIDs(selected);
  CZTView* view = hub ? hub->getActiveView() : nullptr;
  XChSubChart* shown = view ? view->GetXSubChart() : nullptr;
  if (selected.size() == 1 && shown && selected.front() == shown->GetKey64()) m_selectedAllowed = false;
  WriteOptions();
  Check(m_applyWhat == 1 ? IDC_CONTENTS : IDC_LOOK_AND_FEEL, true);
  OnApplyWhat();
  return TRUE;
}

void CApplyTemplateDlg::OnApplyWhat() {
  const bool contents = Checked(IDC_CONTENTS);
  for (int at = 0; at < kContentsOptions; ++at) {
    Enable(kOptions[at].id, contents);
    Check(kOptions[at].id, contents);
  }
  Enable(IDC_CHECK_ALL, contents);
  Enable(IDC_ENTIRE_CHART, !contents);
  Enable(IDC_ACTIVE_SUBCHART, !contents);
  Enable(IDC_SELECTED_SUBCHARTS, !contents && m_selectedAllowed);
  m_applyTo = contents ? kEntireChart : kActiveSubChart;
  for (int at = 0; at < int(std::size(kApplyToIds)); ++at) Check(kApplyToIds[at], at == m_applyTo);
  ShowToggleText();
}

bool CApplyTemplateDlg::AllChecked() const {
  return std::all_of(std::begin(kOptions), std::end(kOptions), [this](const COption& option) { return Checked(option.id); });
}

void CApplyTemplateDlg::ShowToggleText() {
  GetDlgItem(IDC_CHECK_ALL)->SetWindowText(ModelString(AllChecked() ? IDS_UNCHECK_ALL : IDS_CHECK_ALL));
}

void CApplyTemplateDlg::OnCheckAll() {
  const bool check = !AllChecked();
  for (const COption& option : kOptions) Check(option.id, check);
  ShowToggleText();
}

void CApplyTemplateDlg::WriteOptions() {
  for (const COption& option : kOptions) Check(option.id, this->*option.member != 0);
}

void CApplyTemplateDlg::ReadOptions() {
  for (const COption& option : kOptions) this->*option.member = Checked(option.id) ? 1 : 0;
  m_applyWhat = Checked(IDC_CONTENTS) ? 1 : 0;
  for (int at = 0; at < int(std::size(kApplyToIds)); ++at)
    if (Checked(kApplyToIds[at])) m_applyTo = at;
}

void CApplyTemplateDlg::OnOK() {
  ReadOptions();
  m_applyToChart = m_copyBoxLayout || m_design || m_branch ? 1 : 0;
  CHelpDlg::OnOK();
}

bool CApplyTemplateDlg::Checked(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

void CApplyTemplateDlg::Check(int id, bool on) { CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }

void CApplyTemplateDlg::Enable(int id, bool on) { GetDlgItem(id)->EnableWindow(on ? TRUE : FALSE); }

CApplyTemplatePrompt::CApplyTemplatePrompt(CWnd* parent) : CHelpDlg(kPromptTemplate, parent) {}

BOOL CApplyTemplatePrompt::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  if (m_pParentWnd) SetWindowText(m_pParentWnd->GetWindowText());
  CButton(GetDlgItem(m_choice == kOverwrite ? IDC_OVERWRITE : IDC_IGNORE)->GetSafeHwnd()).SetCheck(BST_CHECKED);
  return TRUE;
}

void CApplyTemplatePrompt::OnOK() {
  m_choice = CButton(GetDlgItem(IDC_OVERWRITE)->GetSafeHwnd()).GetCheck() == BST_CHECKED ? kOverwrite : kIgnore;
  CHelpDlg::OnOK();
}
