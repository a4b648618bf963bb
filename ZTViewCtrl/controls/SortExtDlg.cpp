#include "controls/SortExtDlg.h"

#include <iterator>

#include "platform/ui/Controls.h"

namespace {

constexpr int kKeyLists[] = {CSortExtDlg::IDC_KEY1, CSortExtDlg::IDC_KEY2, CSortExtDlg::IDC_KEY3};
constexpr int kAscending[] = {12597, 12598, 12599};
constexpr int kDescending[] = {12604, 12605, 12606};
constexpr int kScopes[] = {CSortExtDlg::IDC_ENTIRE_CHART, CSortExtDlg::IDC_ACTIVE_SUBCHART, CSortExtDlg::IDC_SELECTION};
constexpr const WCHAR* kNone = u"<none>";
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kRadio = BS_AUTORADIOBUTTON;

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Button, -1, u"Sort by:", 7, 7, 172, 40, BS_GROUPBOX},
    {EDlgItemKind::ComboBox, CSortExtDlg::IDC_KEY1, u"", 14, 21, 92, 80, kList},
    {EDlgItemKind::Button, 12597, u"&Ascending", 114, 17, 60, 10, kFirstRadio},
    {EDlgItemKind::Button, 12604, u"&Descending", 114, 31, 60, 10, kRadio},
    {EDlgItemKind::Button, -1, u"Then by:", 7, 51, 172, 40, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::ComboBox, CSortExtDlg::IDC_KEY2, u"", 14, 65, 92, 80, kList},
    {EDlgItemKind::Button, 12598, u"As&cending", 114, 61, 60, 10, kFirstRadio},
    {EDlgItemKind::Button, 12605, u"Desce&nding", 114, 75, 60, 10, kRadio},
    {EDlgItemKind::Button, -1, u"Then by:", 7, 95, 172, 40, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::ComboBox, CSortExtDlg::IDC_KEY3, u"", 14, 109, 92, 80, kList},
    {EDlgItemKind::Button, 12599, u"Ascend&ing", 114, 105, 60, 10, kFirstRadio},
    {EDlgItemKind::Button, 12606, u"Descendin&g", 114, 119, 60, 10, kRadio},
    {EDlgItemKind::Button, -1, u"Sort what:", 7, 139, 172, 36, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::Button, CSortExtDlg::IDC_ENTIRE_CHART, u"En&tire chart", 14, 151, 80, 10, kFirstRadio},
    {EDlgItemKind::Button, CSortExtDlg::IDC_ACTIVE_SUBCHART, u"Acti&ve sub-chart", 96, 151, 80, 10, kRadio},
    {EDlgItemKind::Button, CSortExtDlg::IDC_SELECTION, u"&Selection", 14, 162, 80, 10, kRadio},
    {EDlgItemKind::Button, IDOK, u"OK", 75, 181, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 129, 181, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate = {CSortExtDlg::IDD, u"Sort Properties", kDialogStyle, 186, 202, u"MS Shell Dlg", 8, kItems, std::size(kItems)};

void SetDirection(CWnd* dialog, int key, bool ascending) {
  CButton(dialog->GetDlgItem(kAscending[key])->GetSafeHwnd()).SetCheck(ascending ? BST_CHECKED : BST_UNCHECKED);
  CButton(dialog->GetDlgItem(kDescending[key])->GetSafeHwnd()).SetCheck(ascending ? BST_UNCHECKED : BST_CHECKED);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSortExtDlg, CHelpDlg)
ON_CBN_SELCHANGE(CSortExtDlg::IDC_KEY1, OnKeyChanged)
ON_CBN_SELCHANGE(CSortExtDlg::IDC_KEY2, OnKeyChanged)
ON_CBN_SELCHANGE(CSortExtDlg::IDC_KEY3, OnKeyChanged)
END_MESSAGE_MAP()

CSortExtDlg::CSortExtDlg(CSortInfoExt& info, CWnd* parent) : CHelpDlg(kTemplate, parent), m_info(info) {}

BOOL CSortExtDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  const std::vector<CString>& names = m_info.GetProject() ? m_info.GetSortableNames() : m_info.GetAllNames();
  for (int key = 0; key < CSortInfo::kMaxKeys; ++key) {
    CComboBox list(GetDlgItem(kKeyLists[key])->GetSafeHwnd());
    list.AddString(kNone);
    for (const CString& name : names) list.AddString(name);
    for (const CString& name : m_info.GetExtraNames()) list.AddString(name);
    // The first key starts on the first name, the others on "<none>".
    list.SetCurSel(key == 0 && list.GetCount() > 1 ? 1 : 0);
    SetDirection(this, key, true);
  }
  bool shownBefore = true;
  for (int key = 0; key < CSortInfo::kMaxKeys; ++key) ShowKey(key, shownBefore);
  const LONG what = m_info.GetSortWhat();
  for (int scope = 0; scope < 3; ++scope)
    CButton(GetDlgItem(kScopes[scope])->GetSafeHwnd()).SetCheck(scope == what ? BST_CHECKED : BST_UNCHECKED);
  GetDlgItem(IDC_SELECTION)->EnableWindow(!m_info.GetNoSelection());
  EnableKeys();
  return TRUE;
}

// A stored key shows only when the key before it was found in its list.
void CSortExtDlg::ShowKey(int key, bool& shownBefore) {
  bool ascending = true;
  const CString name = m_info.getStrInfo(key, ascending);
  if (!shownBefore || name.IsEmpty()) {
    shownBefore = false;
    return;
  }
  CComboBox list(GetDlgItem(kKeyLists[key])->GetSafeHwnd());
  const int index = list.FindStringExact(0, name);
  shownBefore = index > 0;
  if (!shownBefore) return;
  list.SetCurSel(index);
  SetDirection(this, key, ascending);
}

CString CSortExtDlg::ShownName(int key) const {
  CComboBox list(GetDlgItem(kKeyLists[key])->GetSafeHwnd());
  const int shown = list.GetCurSel();
  if (shown <= 0) return {};
  CString name;
  list.GetLBText(shown, name);
  return name;
}

void CSortExtDlg::OnKeyChanged() { EnableKeys(); }

void CSortExtDlg::EnableKeys() {
  bool before = true;
  for (int key = 0; key < CSortInfo::kMaxKeys; ++key) {
    GetDlgItem(kKeyLists[key])->EnableWindow(before);
    before = before && !ShownName(key).IsEmpty();
    GetDlgItem(kAscending[key])->EnableWindow(before);
    GetDlgItem(kDescending[key])->EnableWindow(before);
  }
}

void CSortExtDlg::OnOK() {
  bool before = true;
  for (int key = 0; key < CSortInfo::kMaxKeys; ++key) {
    const CString name = before ? ShownName(key) : CString();
    const bool descending = CButton(GetDlgItem(kDescending[key])->GetSafeHwnd()).GetCheck() == BST_CHECKED;
    before = !name.IsEmpty();
    m_info.setStrInfo(key, name, !before || !descending);
  }
  for (int scope = 0; scope < 3; ++scope)
    if (CButton(GetDlgItem(kScopes[scope])->GetSafeHwnd()).GetCheck() == BST_CHECKED) m_info.SetSortWhat(scope);
  EndDialog(m_info.IsSortEmpty() ? IDCANCEL : IDOK);
}

int CSortInfoExt::doSortDlgModal(CWnd* parent) {
  if (m_project && m_sortableNames.empty()) return IDCANCEL;
  CSortExtDlg dialog(*this, parent);
  return static_cast<int>(dialog.DoModal());
}
