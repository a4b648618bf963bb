#include "wizard/CCombineDialog.h"

#include "ZT5Wizard/CImportManager.h"

#include <iterator>

#include "VLZtsm/CExprConstNode.h"
#include "ZTViewCtrl/ExpressionCtrl.h"
#include "ZTViewCtrl/UnicodeBoxes.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XVariant.h"

namespace {

constexpr DWORD kCombineCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kCombineList = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;
constexpr UINT IDS_COMBINE = 4501, IDS_GROUP = 4630;
constexpr int kCombineHelp = 301, kGroupHelp = 318;

using Combine = CCombineDialog;
constexpr DLGITEMTEMPLATE kCombineItems[] = {
    {EDlgItemKind::Button, Combine::IDC_ENABLED, u"Combine &Records", 7, 7, 200, 10, kCombineCheck},
    {EDlgItemKind::Text, -1, u"Combine &Using:", 17, 25, 60, 8, 0},
    {EDlgItemKind::ComboBox, Combine::IDC_FIELD, u"", 80, 23, 140, 100, kCombineList},
    {EDlgItemKind::Button, Combine::IDC_LEAVES_ONLY, u"&Only combine boxes with no subordinates", 17, 43, 200, 10, kCombineCheck},
    {EDlgItemKind::Button, Combine::IDC_WITHOUT_PEERS, u"&Include subordinates with no peers", 17, 59, 200, 10, kCombineCheck},
};
constexpr DLGTEMPLATE kCombineTemplate{Combine::IDD, u"Combine", kPageStyle, 250, 150, u"MS Shell Dlg", 8, kCombineItems,
                                       std::size(kCombineItems)};

using Group = importwizard::CGroupDialog;
constexpr DLGITEMTEMPLATE kGroupItems[] = {
    {EDlgItemKind::Button, Group::IDC_ENABLED, u"&Group Peers", 7, 7, 200, 10, kCombineCheck},
    {EDlgItemKind::Text, -1, u"Group &Using:", 17, 25, 60, 8, 0},
    {EDlgItemKind::ComboBox, Group::IDC_FIELD, u"", 80, 23, 140, 100, kCombineList},
    {EDlgItemKind::Button, Group::IDC_LEAVES_ONLY, u"&Only group boxes with no subordinates", 17, 43, 200, 10, kCombineCheck},
    {EDlgItemKind::Button, Group::IDC_WITHOUT_PEERS, u"Group &boxes with no peers", 17, 59, 200, 10, kCombineCheck},
};
constexpr DLGTEMPLATE kGroupTemplate{Group::IDD, u"Group", kPageStyle, 250, 150, u"MS Shell Dlg", 8, kGroupItems,
                                     std::size(kGroupItems)};

using Criteria = CCombineCriteriaPage;
constexpr DLGITEMTEMPLATE kCriteriaItems[] = {
    {EDlgItemKind::Button, Criteria::IDC_DEFINE, u"&Define Criteria", 7, 7, 100, 10, kCombineCheck},
    {EDlgItemKind::Text, Criteria::IDC_PLACE, u"", 7, 21, 236, 122, 0},
    {EDlgItemKind::Button, Criteria::IDC_FILTER, u"D&efine Filter", 150, 5, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, Criteria::IDC_UNUSED1, u"", 0, 0, 1, 1, 0},
    {EDlgItemKind::Text, Criteria::IDC_UNUSED2, u"", 0, 0, 1, 1, 0},
};
constexpr DLGTEMPLATE kCriteriaTemplate{Criteria::IDD, u"Criteria", kPageStyle, 250, 150, u"MS Shell Dlg", 8, kCriteriaItems,
                                        std::size(kCriteriaItems)};

int RunSheet(XProject* project, CCombineInfo* info, CWnd* parent, UINT caption, int helpId, CPeerFieldPage& main) {
  CCombineSheet sheet(caption, parent, helpId);
  const bool made = !info->criteria;
  if (made) {
    info->criteria = TrueCondition();
    info->criteriaOn = false;
  }
  CCombineCriteriaPage criteria(project, nullptr, &sheet, info);
  sheet.AddPage(&main);
  sheet.AddPage(&criteria);
  const int result = int(sheet.DoModal());
  if (made && result != IDOK) info->criteria = nullptr;
  return result;
}

}  // namespace

XPtr<CExpression> TrueCondition() {
  XVariant yes;
  yes.SetTag4(1);
  return XPtr<CExpression>(new CExpression(new expression::CExprConstNode(yes, false), nullptr));
}

CCombineSheet::CCombineSheet(UINT captionId, CWnd* parent, int helpId) : CHelpPropertySheet(captionId, parent, 0, helpId) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

BOOL CCombineSheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != IDOK) return CHelpPropertySheet::OnCommand(wParam, lParam);
  for (int i = 0; i < GetPageCount(); ++i) {
    auto* page = dynamic_cast<CCombineSheetPage*>(GetPage(i));
    if (page && page->GetSafeHwnd() && !page->ApplyPage()) {
      SetActivePage(i);
      return TRUE;
    }
  }
  EndDialog(IDOK);
  return TRUE;
}

CPeerFieldPage::CPeerFieldPage(const DLGTEMPLATE& dialogTemplate, const SIds& ids, XProject* project, CCombineInfo* info)
    : CCombineSheetPage(dialogTemplate), m_ids(ids), m_pProject(project), m_pInfo(info) {}

bool CPeerFieldPage::Checked(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

BOOL CPeerFieldPage::OnInitDialog() {
  CCombineSheetPage::OnInitDialog();
  if (!m_pProject || !m_pInfo) return FALSE;
  CButton(GetDlgItem(m_ids.enabled)->GetSafeHwnd()).SetCheck(m_pInfo->enabled ? BST_CHECKED : BST_UNCHECKED);
  CButton(GetDlgItem(m_ids.leavesOnly)->GetSafeHwnd()).SetCheck(m_pInfo->leavesOnly ? BST_CHECKED : BST_UNCHECKED);
  CButton(GetDlgItem(m_ids.withoutPeers)->GetSafeHwnd()).SetCheck(m_pInfo->withoutPeers ? BST_CHECKED : BST_UNCHECKED);
  OnEnabled();
  CUnicodeComboBox fields(GetDlgItem(m_ids.field)->GetSafeHwnd());
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_pProject)) {
    if (!m_ids.withPictures && field->GetType() == eftPicture) continue;
    fields.SetItemData(fields.AddString(NameOf(field.get())), DWORD_PTR(field->GetId()));
  }
  int selected = 0;
  for (int i = 0; i < fields.GetCount(); ++i)
    if (LONG(fields.GetItemData(i)) == m_pInfo->fieldId) selected = i;
  if (fields.GetCount() > 0) fields.SetCurSel(selected);
  return FALSE;
}

BOOL CPeerFieldPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == m_ids.enabled && HIWORD(wParam) == BN_CLICKED) {
    OnEnabled();
    return TRUE;
  }
  return CCombineSheetPage::OnCommand(wParam, lParam);
}

void CPeerFieldPage::OnEnabled() {
  const bool on = Checked(m_ids.enabled);
  for (int id : {m_ids.field, m_ids.leavesOnly, m_ids.withoutPeers}) GetDlgItem(id)->EnableWindow(on);
  if (m_pInfo) m_pInfo->mainShown = on;
}

bool CPeerFieldPage::ApplyPage() {
  if (!m_pInfo) return true;
  m_pInfo->enabled = Checked(m_ids.enabled);
  m_pInfo->leavesOnly = Checked(m_ids.leavesOnly);
  m_pInfo->withoutPeers = Checked(m_ids.withoutPeers);
  CComboBox fields(GetDlgItem(m_ids.field)->GetSafeHwnd());
  if (m_pInfo->enabled && fields.GetCurSel() >= 0) m_pInfo->fieldId = LONG(fields.GetItemData(fields.GetCurSel()));
  return true;
}

CCombineDialog::CCombineDialog(XProject* project, CCombineInfo* info)
    : CPeerFieldPage(kCombineTemplate, {IDC_ENABLED, IDC_FIELD, IDC_LEAVES_ONLY, IDC_WITHOUT_PEERS, true}, project, info) {}

importwizard::CGroupDialog::CGroupDialog(XProject* project, CCombineInfo* info)
    : CPeerFieldPage(kGroupTemplate, {IDC_ENABLED, IDC_FIELD, IDC_LEAVES_ONLY, IDC_WITHOUT_PEERS, false}, project, info) {}

CCombineCriteriaPage::CCombineCriteriaPage(XProject* project, IConstantEdit* constants, CPropertySheet* sheet, CCombineInfo* info)
    : CCombineSheetPage(kCriteriaTemplate), m_pSheet(sheet), m_pInfo(info) {
  m_editor = std::make_unique<CExpressionCtrl>(project, eecmFull, info ? info->criteria.get() : nullptr, true, constants, nullptr);
  // A criterion here has no level limit and no constants button, and fits the page.
  m_editor->hideConstant();
  m_editor->hideLevel();
  m_editor->setNoNeedScroll();
}

CCombineCriteriaPage::~CCombineCriteriaPage() = default;

BOOL CCombineCriteriaPage::OnInitDialog() {
  CCombineSheetPage::OnInitDialog();
  for (int id : {IDC_UNUSED1, IDC_UNUSED2, IDC_FILTER, IDC_PLACE}) GetDlgItem(id)->ShowWindow(SW_HIDE);
  if (!m_pInfo) return FALSE;
  m_bCriteriaOn = m_pInfo->criteriaOn;
  CRect place;
  GetDlgItem(IDC_PLACE)->GetWindowRect(&place);
  CPoint topLeft(place.left, place.top), bottomRight(place.right, place.bottom);
  ScreenToClient(&topLeft);
  ScreenToClient(&bottomRight);
  m_editor->Create(CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), this, true);
  CButton(GetDlgItem(IDC_DEFINE)->GetSafeHwnd()).SetCheck(m_bCriteriaOn ? BST_CHECKED : BST_UNCHECKED);
  OnDefineCriteria();
  return TRUE;
}

BOOL CCombineCriteriaPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_DEFINE && HIWORD(wParam) == BN_CLICKED) {
    OnDefineCriteria();
    return TRUE;
  }
  return CCombineSheetPage::OnCommand(wParam, lParam);
}

void CCombineCriteriaPage::OnDefineCriteria() {
  m_bCriteriaOn = CButton(GetDlgItem(IDC_DEFINE)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  Refresh();
}

BOOL CCombineCriteriaPage::OnSetActive() {
  Refresh();
  return CCombineSheetPage::OnSetActive();
}

void CCombineCriteriaPage::Refresh() {
  if (!m_pInfo || !m_editor->GetSafeHwnd()) return;
  GetDlgItem(IDC_DEFINE)->EnableWindow(m_pInfo->mainShown);
  if (!m_bCriteriaOn || !m_pInfo->mainShown) {
    m_editor->DisableAllControls(false);
    return;
  }
  m_editor->EnableFirstRow();
  XPtr<CExpression> shown;
  if (m_editor->getExpression(&shown, false)) m_editor->setExpression(shown.get(), true);
}

bool CCombineCriteriaPage::ApplyPage() {
  if (!m_pInfo) return true;
  // Only a criterion in use is checked: a switched-off editor cannot be corrected.
  if (m_bCriteriaOn && m_pInfo->mainShown) {
    XPtr<CExpression> built;
    if (!m_editor->getExpression(&built, true)) return false;
    m_pInfo->criteria = built;
  }
  m_pInfo->criteriaOn = m_bCriteriaOn;
  return true;
}

int RunCombineSheet(XProject* project, CCombineInfo* info, CWnd* parent) {
  if (!project || !info) return IDCANCEL;
  CCombineDialog main(project, info);
  return RunSheet(project, info, parent, IDS_COMBINE, kCombineHelp, main);
}

int RunGroupSheet(XProject* project, CCombineInfo* info, CWnd* parent) {
  if (!project || !info) return IDCANCEL;
  importwizard::CGroupDialog main(project, info);
  return RunSheet(project, info, parent, IDS_GROUP, kGroupHelp, main);
}

CCombineInfo CombineSettingsOf(const CImportManager& manager) {
  CCombineInfo info;
  info.enabled = info.mainShown = manager.IsEnableMRB();
  info.leavesOnly = manager.IsEnableMRBLeafsOnly();
  info.withoutPeers = manager.IsEnableMRBWithoutPeers();
  info.criteria = XPtr<CExpression>(manager.GetExpression());
  info.criteriaOn = info.criteria != nullptr;
  info.flatten = manager.IsEnableFlatten();
  info.multiRecordStyle = manager.GetMultiRecordStyle();
  info.fieldId = manager.GetMultiRecordsFieldID();
  return info;
}

void TakeCombineSettings(CImportManager& manager, const CCombineInfo& info) {
  manager.SetEnableMRB(info.enabled);
  manager.SetEnableMRBLeafsOnly(info.leavesOnly);
  manager.SetEnableMRBWithoutPeers(info.withoutPeers);
  manager.SetEnableFlatten(info.flatten != 0);
  manager.SetMultiRecordStyle(info.multiRecordStyle);
  manager.SetMultiRecordsFieldID(info.fieldId);
  manager.SetExpression(info.criteriaOn ? info.criteria.get() : nullptr);
}

CCombineInfo GroupSettingsOf(const CImportManager& manager) {
  CCombineInfo info;
  info.enabled = info.mainShown = manager.IsEnableGroups();
  info.leavesOnly = manager.IsEnableGroupLeafs();
  info.withoutPeers = manager.IsGroupWithoutPeers();
  info.criteria = XPtr<CExpression>(manager.GetGroupExpression());
  info.criteriaOn = info.criteria != nullptr;
  info.fieldId = manager.GetGroupsFieldID();
  return info;
}

void TakeGroupSettings(CImportManager& manager, const CCombineInfo& info) {
  manager.SetEnableGroups(info.enabled);
  manager.SetGroupLeafs(info.leavesOnly);
  manager.SetGroupWithoutPeers(info.withoutPeers);
  manager.SetGroupsFieldID(info.fieldId);
  manager.SetGroupExpression(info.criteriaOn ? info.criteria.get() : nullptr);
}
