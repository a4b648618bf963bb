#include "wizard/CDMChartOutput.h"

#include <algorithm>
#include <iterator>

#include "import/steps/CChartOutputWA.h"
#include "platform/SysColors.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/RichEditCtrl.h"
#include "platform/ui/WindowStyles.h"
#include "wizard/CSelectRefresh.h"
#include "wizard/CSetPwdDlg.h"
#include "wizard/CTab.h"
#include "wizard/LaterControls.h"

namespace {

using Page = CDMChartOutput;
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP, kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kDMChartOutputItems[] = {
    {EDlgItemKind::Edit, Page::IDC_HEADER, u"", 7, 7, 330, 20, ES_MULTILINE | ES_READONLY},
    {EDlgItemKind::Button, 4450, u"", 7, 30, 60, 150, BS_GROUPBOX},
    {EDlgItemKind::Text, 4180, u"&Output:", 75, 36, 60, 8, 0},
    {EDlgItemKind::Edit, Page::IDC_OUTPUT, u"", 75, 46, 200, 12, kEdit},
    {EDlgItemKind::Button, Page::IDC_BROWSE, u"Bro&wse...", 280, 45, 57, 14, kPush},
    {EDlgItemKind::Text, Page::IDC_PUBLISH_LABEL, u"Publish to:", 75, 64, 60, 8, 0},
    {EDlgItemKind::ComboBox, Page::IDC_PUBLISH_TARGET, u"", 140, 62, 80, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, Page::IDC_SAVE_AS_SHORTCUT, u"Save &as Shortcut", 75, 80, 90, 10, kCheck},
    {EDlgItemKind::Text, 4185, u"Shortcut &Name:", 75, 95, 60, 8, 0},
    {EDlgItemKind::Edit, Page::IDC_SHORTCUT_NAME, u"", 140, 93, 135, 12, kEdit},
    {EDlgItemKind::Button, 4199, u"", 75, 110, 262, 26, BS_GROUPBOX},
    {EDlgItemKind::Button, Page::IDC_REFRESH_OPTION, u"Refres&h Option", 81, 120, 80, 10, kCheck},
    {EDlgItemKind::Button, Page::IDC_UNIQUE, u"&Unique...", 216, 117, 55, 14, kPush},
    {EDlgItemKind::Button, Page::IDC_SELECT_REFRESH, u"R&efresh...", 276, 117, 55, 14, kPush},
    {EDlgItemKind::Text, 4204, u"Send &To:", 75, 144, 60, 8, 0},
    {EDlgItemKind::Edit, Page::IDC_SEND_TO, u"", 140, 142, 135, 12, kEdit},
    {EDlgItemKind::Button, Page::IDC_PROTECT, u"Prote&ct...", 280, 141, 57, 14, kPush},
    {EDlgItemKind::Button, Page::IDC_SUB_CHARTING, u"&Run sub-charting wizard", 75, 162, 120, 10, kCheck},
    {EDlgItemKind::Button, Page::IDC_MODE_GROUP, u"", 200, 158, 137, 24, BS_GROUPBOX},
    {EDlgItemKind::Button, Page::IDC_OPEN, u"Open", 206, 167, 50, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {EDlgItemKind::Button, Page::IDC_PUBLISH, u"&Publish", 260, 167, 50, 10, BS_AUTORADIOBUTTON},
    {EDlgItemKind::Text, Page::IDC_PLACEHOLDER, u"", 75, 110, 262, 26, 0},
};
constexpr DLGTEMPLATE kDMChartOutputTemplate{Page::IDD, u"Chart Output", WS_CHILD | DS_CONTROL, 344, 190, u"MS Shell Dlg", 8, kDMChartOutputItems,
                                std::size(kDMChartOutputItems)};

constexpr UINT IDS_OUTPUT_HEADER = 4145;
constexpr const WCHAR* kPublishTargets[] = {u"WEB", u"Word", u"PowerPoint", u"Print", u"HTML", u"PDF"};
// The run's target kind of each entry of the publish list.
constexpr int kPublishKinds[] = {5, 3, 4, 2, 7, 8};
// The tooltip of each control is the string of its id.
constexpr UINT kTipped[] = {Page::IDC_UNIQUE, Page::IDC_SELECT_REFRESH, Page::IDC_PROTECT, Page::IDC_BROWSE};

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDMChartOutput, CXWizardPage)
ON_BN_CLICKED(CDMChartOutput::IDC_BROWSE, OnBrowse)
ON_CONTROL(EN_KILLFOCUS, CDMChartOutput::IDC_OUTPUT, OnOutputKillFocus)
ON_BN_CLICKED(CDMChartOutput::IDC_OPEN, OnOpenMode)
ON_BN_CLICKED(CDMChartOutput::IDC_PUBLISH, OnPublishMode)
ON_BN_CLICKED(CDMChartOutput::IDC_SAVE_AS_SHORTCUT, OnSaveAsShortcut)
ON_CONTROL(EN_KILLFOCUS, CDMChartOutput::IDC_SHORTCUT_NAME, OnShortcutNameKillFocus)
ON_BN_CLICKED(CDMChartOutput::IDC_REFRESH_OPTION, OnRefreshOption)
ON_BN_CLICKED(CDMChartOutput::IDC_SELECT_REFRESH, OnSelectRefresh)
ON_BN_CLICKED(CDMChartOutput::IDC_PROTECT, OnProtect)
END_MESSAGE_MAP()

CDMChartOutput::CDMChartOutput(XProject* project) : CXWizardPage(kDMChartOutputTemplate), m_pProject(project), m_tab(std::make_unique<CTab>()) {
  // The wizard shows the page's caption as its title.
  SetTitle(kDMChartOutputTemplate.caption);
}

CDMChartOutput::~CDMChartOutput() = default;

BOOL CDMChartOutput::OnInitDialog() {
  CXWizardPage::OnInitDialog();
  m_pAction = dynamic_cast<CChartOutputWA*>(GetAction());
  for (const UINT hidden : {IDC_PLACEHOLDER, IDC_OPEN, IDC_PUBLISH, IDC_MODE_GROUP}) GetDlgItem(int(hidden))->ShowWindow(SW_HIDE);
  Check(IDC_OPEN, true);
  CComboBox targets(GetDlgItem(IDC_PUBLISH_TARGET)->GetSafeHwnd());
  for (const WCHAR* target : kPublishTargets) targets.AddString(target);
  targets.SetCurSel(0);
  m_header = std::make_unique<CRichEditCtrl>();
  m_header->SubclassDlgItem(IDC_HEADER, this);
  m_header->SetBackgroundColor(FALSE, GetSysColor(COLOR_BTNFACE));
  m_header->StreamIn(SF_TEXT | SF_UNICODE, LoadText(IDS_OUTPUT_HEADER));
  if (m_pAction && !m_pAction->IsNewChartMode()) {
    GetDlgItem(IDC_SHORTCUT_NAME)->SetWindowText(m_pAction->GetShortcutName());
    GetDlgItem(IDC_OUTPUT)->SetWindowText(m_pAction->GetOutputFile());
  }
  Check(IDC_SAVE_AS_SHORTCUT, m_pAction && m_pAction->GetSaveAsShortcut());
  OnOpenMode();
  return TRUE;
}

BOOL CDMChartOutput::OnSetActive() {
  const BOOL active = CXWizardPage::OnSetActive();
  if (!m_pAction) return active;
  if (m_pAction->GetPublish()) {
    Check(IDC_OPEN, false);
    Check(IDC_PUBLISH, true);
    OnPublishMode();
    const int* kind = std::find(std::begin(kPublishKinds), std::end(kPublishKinds), int(m_pAction->GetPublishTarget()));
    if (kind != std::end(kPublishKinds))
      CComboBox(GetDlgItem(IDC_PUBLISH_TARGET)->GetSafeHwnd()).SetCurSel(int(kind - std::begin(kPublishKinds)));
  }
  m_uniqueFieldId = m_pAction->GetUniqueFieldId();
  Check(IDC_REFRESH_OPTION, m_pAction->GetRefresh());
  if (!m_pAction->IsNewChartMode()) GetDlgItem(IDC_SEND_TO)->SetWindowText(m_pAction->GetSendToText());
  const bool subCharts = m_pAction->CanRunSubCharting();
  GetDlgItem(IDC_SUB_CHARTING)->EnableWindow(subCharts);
  Check(IDC_SUB_CHARTING, subCharts && m_pAction->GetRunSubCharting());
  OnRefreshOption();
  return active;
}

bool CDMChartOutput::SaveData(bool) {
  if (!m_pAction) return true;
  // A new-chart run never showed the stored text, so it keeps it.
  if (!m_pAction->IsNewChartMode()) m_pAction->SetSendToText(GetDlgItem(IDC_SEND_TO)->GetWindowText());
  m_pAction->SetRunSubCharting(IsChecked(IDC_SUB_CHARTING));
  // The publish list shows exactly in publish mode.
  const bool publish = IsChecked(IDC_PUBLISH);
  m_pAction->SetPublish(publish);
  if (publish) {
    const int chosen = CComboBox(GetDlgItem(IDC_PUBLISH_TARGET)->GetSafeHwnd()).GetCurSel();
    m_pAction->SetPublishTarget(static_cast<EIPTarget>(chosen >= 0 && chosen < int(std::size(kPublishKinds)) ? kPublishKinds[chosen] : -1));
  }
  m_pAction->SetRefresh(!publish && IsChecked(IDC_REFRESH_OPTION));
  return true;
}

bool CDMChartOutput::IsChecked(UINT id) { return CButton(GetDlgItem(int(id))->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

void CDMChartOutput::Check(UINT id, bool on) { CButton(GetDlgItem(int(id))->GetSafeHwnd()).SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }

void CDMChartOutput::EnableRunControls() {
  const bool own = m_pAction && !m_pAction->IsNewChartMode();
  for (const UINT id : {IDC_OUTPUT, IDC_SAVE_AS_SHORTCUT, IDC_SEND_TO, IDC_BROWSE}) GetDlgItem(int(id))->EnableWindow(own);
  GetDlgItem(IDC_SHORTCUT_NAME)->EnableWindow(own && IsChecked(IDC_SAVE_AS_SHORTCUT));
  DisableLaterControls(*this, IDD);
}

int CDMChartOutput::GetToolTip(CString& text, UINT controlId) const {
  for (const UINT tipped : kTipped) {
    if (tipped != controlId) continue;
    text = LoadText(controlId);
    return 1;
  }
  return CXWizardPage::GetToolTip(text, controlId);
}

void CDMChartOutput::OnBrowse() {
  if (!m_pAction || !m_pAction->ChooseOutputFile()) return;
  GetDlgItem(IDC_OUTPUT)->SetWindowText(m_pAction->GetOutputFile());
}

void CDMChartOutput::OnOutputKillFocus() {
  const CString typed = GetDlgItem(IDC_OUTPUT)->GetWindowText();
  if (m_pAction && typed != m_pAction->GetOutputFile()) m_pAction->SetOutputFile(typed);
}

void CDMChartOutput::OnOpenMode() {
  for (const UINT shown : {IDC_UNIQUE, IDC_REFRESH_OPTION}) GetDlgItem(int(shown))->ShowWindow(SW_SHOW);
  for (const UINT hidden : {IDC_PUBLISH_TARGET, IDC_PUBLISH_LABEL}) GetDlgItem(int(hidden))->ShowWindow(SW_HIDE);
  for (const UINT enabled : {IDC_SEND_TO, IDC_BROWSE, IDC_PROTECT, IDC_OUTPUT}) GetDlgItem(int(enabled))->EnableWindow(TRUE);
  EnableRunControls();
}

void CDMChartOutput::OnPublishMode() {
  for (const UINT hidden : {IDC_UNIQUE, IDC_REFRESH_OPTION}) GetDlgItem(int(hidden))->ShowWindow(SW_HIDE);
  for (const UINT shown : {IDC_PUBLISH_TARGET, IDC_PUBLISH_LABEL}) GetDlgItem(int(shown))->ShowWindow(SW_SHOW);
  for (const UINT disabled : {IDC_SEND_TO, IDC_BROWSE, IDC_PROTECT, IDC_OUTPUT}) GetDlgItem(int(disabled))->EnableWindow(FALSE);
}

void CDMChartOutput::OnSaveAsShortcut() {
  if (m_pAction) m_pAction->SetSaveAsShortcut(IsChecked(IDC_SAVE_AS_SHORTCUT));
  GetDlgItem(IDC_SHORTCUT_NAME)->EnableWindow(IsChecked(IDC_SAVE_AS_SHORTCUT));
}

void CDMChartOutput::OnShortcutNameKillFocus() {
  if (m_pAction) m_pAction->SetShortcutName(GetDlgItem(IDC_SHORTCUT_NAME)->GetWindowText());
}

void CDMChartOutput::OnSelectRefresh() {
  if (!m_pAction) return;
  CSelectRefresh dialog(m_pProject, m_pAction->GetFieldMap(), m_uniqueFieldId, this);
  dialog.DoModal();
}

void CDMChartOutput::OnRefreshOption() {
  const bool on = IsChecked(IDC_REFRESH_OPTION);
  GetDlgItem(IDC_UNIQUE)->EnableWindow(on);
  GetDlgItem(IDC_SELECT_REFRESH)->EnableWindow(on);
  DisableLaterControls(*this, IDD);
}

void CDMChartOutput::OnProtect() {
  if (!m_pAction) return;
  // The step never hands its password back, so the dialog starts empty.
  CSetPwdDlg dialog(CString(), this);
  if (dialog.DoModal() == IDOK) m_pAction->SetOutputPassword(dialog.GetPassword());
}
