#include "controls/SortDlg.h"

#include <iterator>

#include "platform/ui/Controls.h"

namespace {

constexpr int kKeyLists[] = {CSortDlg::IDC_KEY1, CSortDlg::IDC_KEY2, CSortDlg::IDC_KEY3};
constexpr int kAscending[] = {12597, 12598, 12599};
constexpr int kDescending[] = {12604, 12605, 12606};
constexpr const WCHAR* kNone = u"<none>";
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kList = CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kRadio = BS_AUTORADIOBUTTON;

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, -1, u"Subordinate boxes that report to the same manager\r\nwill appear in the selected order.", 7, 7, 169, 18, 0},
    {EDlgItemKind::Button, -1, u"Sort by:", 7, 30, 169, 44, BS_GROUPBOX},
    {EDlgItemKind::ComboBox, CSortDlg::IDC_KEY1, u"", 14, 44, 90, 80, kList},
    {EDlgItemKind::Button, 12597, u"&Ascending", 112, 40, 60, 10, kFirstRadio},
    {EDlgItemKind::Button, 12604, u"&Descending", 112, 54, 60, 10, kRadio},
    {EDlgItemKind::Button, -1, u"Then by:", 7, 78, 169, 44, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::ComboBox, CSortDlg::IDC_KEY2, u"", 14, 92, 90, 80, kList},
    {EDlgItemKind::Button, 12598, u"As&cending", 112, 88, 60, 10, kFirstRadio},
    {EDlgItemKind::Button, 12605, u"Desce&nding", 112, 102, 60, 10, kRadio},
    {EDlgItemKind::Button, -1, u"Then by:", 7, 126, 169, 44, BS_GROUPBOX | WS_GROUP},
    {EDlgItemKind::ComboBox, CSortDlg::IDC_KEY3, u"", 14, 140, 90, 80, kList},
    {EDlgItemKind::Button, 12599, u"Ascend&ing", 112, 136, 60, 10, kFirstRadio},
    {EDlgItemKind::Button, 12606, u"Descendin&g", 112, 150, 60, 10, kRadio},
    {EDlgItemKind::Button, IDOK, u"OK", 72, 178, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 126, 178, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate = {CSortDlg::IDD, u"Sort", kDialogStyle, 183, 200, u"MS Shell Dlg", 8, kItems, std::size(kItems)};

void SetDirection(CWnd* dialog, int key, bool ascending) {
  CButton(dialog->GetDlgItem(kAscending[key])->GetSafeHwnd()).SetCheck(ascending ? BST_CHECKED : BST_UNCHECKED);
  CButton(dialog->GetDlgItem(kDescending[key])->GetSafeHwnd()).SetCheck(ascending ? BST_UNCHECKED : BST_CHECKED);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSortDlg, CHelpDlg)
ON_CBN_SELCHANGE(CSortDlg::IDC_KEY1, OnKeyChanged)
ON_CBN_SELCHANGE(CSortDlg::IDC_KEY2, OnKeyChanged)
ON_CBN_SELCHANGE(CSortDlg::IDC_KEY3, OnKeyChanged)
END_MESSAGE_MAP()

CSortDlg::CSortDlg(CSortInfo& info, CWnd* parent, const WCHAR* caption)
    : CHelpDlg(kTemplate, parent), m_info(info), m_caption(caption ? caption : u"") {}

BOOL CSortDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  const std::vector<CString>& names = m_info.GetProject() ? m_info.GetSortableNames() : m_info.GetAllNames();
  for (int key = 0; key < CSortInfo::kMaxKeys; ++key) {
    CComboBox list(GetDlgItem(kKeyLists[key])->GetSafeHwnd());
    list.AddString(kNone);
    for (const CString& name : names) list.AddString(name);
    for (const CString& name : m_info.GetExtraNames()) list.AddString(name);
    // "<none>" sorts among the names: the first key starts on the first entry that is a name.
    const int none = list.FindStringExact(-1, kNone);
    list.SetCurSel(key == 0 && list.GetCount() > 1 ? (none == 0 ? 1 : 0) : none);
    SetDirection(this, key, true);
  }
  bool shownBefore = true;
  for (int key = 0; key < CSortInfo::kMaxKeys; ++key) ShowKey(key, shownBefore);
  if (!m_caption.IsEmpty()) SetWindowText(m_caption);
  EnableKeys();
  return TRUE;
}

// A stored key shows only when the key before it was found in its list.
void CSortDlg::ShowKey(int key, bool& shownBefore) {
  bool ascending = true;
  const CString name = m_info.getStrInfo(key, ascending);
  if (!shownBefore || name.IsEmpty()) {
    shownBefore = false;
    return;
  }
  CComboBox list(GetDlgItem(kKeyLists[key])->GetSafeHwnd());
  const int index = list.FindStringExact(-1, name);
  shownBefore = index >= 0 && name != kNone;
  if (!shownBefore) return;
  list.SetCurSel(index);
  SetDirection(this, key, ascending);
}

CString CSortDlg::ShownName(int key) const {
  CComboBox list(GetDlgItem(kKeyLists[key])->GetSafeHwnd());
  const int shown = list.GetCurSel();
  if (shown < 0) return {};
  CString name;
  list.GetLBText(shown, name);
  return name == kNone ? CString() : name;
}

void CSortDlg::OnKeyChanged() { EnableKeys(); }

void CSortDlg::EnableKeys() {
  bool before = true;
  for (int key = 0; key < CSortInfo::kMaxKeys; ++key) {
    GetDlgItem(kKeyLists[key])->EnableWindow(before);
    before = before && !ShownName(key).IsEmpty();
    GetDlgItem(kAscending[key])->EnableWindow(before);
    GetDlgItem(kDescending[key])->EnableWindow(before);
  }
}

void CSortDlg::OnOK() {
  bool before = true;
  for (int key = 0; key < CSortInfo::kMaxKeys; ++key) {
    const CString name = before ? ShownName(key) : CString();
    const bool descending = CButton(GetDlgItem(kDescending[key])->GetSafeHwnd()).GetCheck() == BST_CHECKED;
    before = !name.IsEmpty();
    m_info.setStrInfo(key, name, !before || !descending);
  }
  EndDialog(m_info.IsSortEmpty() ? IDCANCEL : IDOK);
}

int CSortInfo::doSortDlgModal(CWnd* parent, const WCHAR* caption) {
  if (m_project && m_sortableNames.empty()) return IDCANCEL;
  CSortDlg dialog(*this, parent, caption);
  return static_cast<int>(dialog.DoModal());
}
