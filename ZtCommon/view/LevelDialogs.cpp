#include "ZtCommon/LevelDialogs.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "ZtCommon/TextMarks.h"
#include "app/ZtCommonStrings.h"
#include "platform/ui/CheckListBox.h"
#include "platform/ui/Controls.h"

namespace {

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DLGITEMTEMPLATE kCheckListItems[] = {
    {EDlgItemKind::ListBox, CCheckListDialog::IDC_LIST, u"", 7, 7, 120, 120, WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, CCheckListDialog::IDC_CHECK_ALL, u"&Check All", 134, 41, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, CCheckListDialog::IDC_CLEAR_ALL, u"Cl&ear All", 134, 58, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 134, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 134, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kCheckListTemplate = {CCheckListDialog::IDD, u"Dialog", kDialogStyle, 191, 134, u"MS Shell Dlg", 8,
                                            kCheckListItems, std::size(kCheckListItems)};

constexpr DLGITEMTEMPLATE kShowLevelItems[] = {
    {EDlgItemKind::ComboBox, CShowLevelDlg::IDC_LEVELS, u"", 7, 7, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 134, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 134, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kShowLevelTemplate = {CShowLevelDlg::IDD, u"Select Level", kDialogStyle, 191, 45, u"MS Shell Dlg", 8,
                                            kShowLevelItems, std::size(kShowLevelItems)};

// The text of the id with the level for its "%d".
CString LevelItemText(UINT id, long level) {
  CString text;
  AfxLoadString(id, text);
  return FillNumber(text, level);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCheckListDialog, CHelpDlg)
ON_BN_CLICKED(CCheckListDialog::IDC_CHECK_ALL, OnBnClickedButtonSelectAll)
ON_BN_CLICKED(CCheckListDialog::IDC_CLEAR_ALL, OnBnClickedButtonUnselectAll)
END_MESSAGE_MAP()

CCheckListDialog::CCheckListDialog(CWnd* parent) : CHelpDlg(kCheckListTemplate, parent) {}

BOOL CCheckListDialog::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  SetWindowText(m_caption);
  return TRUE;
}

void CCheckListDialog::CheckAll(int check) {
  CCheckListBox list(GetDlgItem(IDC_LIST)->GetSafeHwnd());
  for (int index = 0; index < list.GetCount(); ++index) list.SetCheck(index, check);
}

CSelectLevelsDlg::CSelectLevelsDlg(long levelCount, std::vector<long>& levels, CWnd* parent)
    : CCheckListDialog(parent), m_count(levelCount), m_levels(levels) {
  AfxLoadString(IDS_SELECT_LEVELS_CAPTION, m_caption);
}

bool CSelectLevelsDlg::IsNeedToCheck(long level) const {
  return level >= 1 && std::find(m_levels.begin(), m_levels.end(), level) != m_levels.end();
}

BOOL CSelectLevelsDlg::OnInitDialog() {
  CCheckListDialog::OnInitDialog();
  CCheckListBox list(GetDlgItem(IDC_LIST)->GetSafeHwnd());
  for (long level = 1; level <= m_count; ++level) {
    const int index = list.AddString(LevelItemText(IDS_SELECT_LEVEL_ITEM, level));
    if (index >= 0) list.SetCheck(index, IsNeedToCheck(level) ? 1 : 0);
  }
  return TRUE;
}

void CSelectLevelsDlg::OnOK() {
  CCheckListBox list(GetDlgItem(IDC_LIST)->GetSafeHwnd());
  m_levels.clear();
  m_checked.clear();
  for (int index = 0; index < list.GetCount(); ++index) {
    if (!list.GetCheck(index)) continue;
    m_checked.push_back(index + 1);
    m_levels.push_back(index + 1);
  }
  EndDialog(IDOK);
}

CShowLevelDlg::CShowLevelDlg(const WCHAR* caption, long levelCount, long currentLevel, CWnd* parent)
    : CHelpDlg(kShowLevelTemplate, parent), m_caption(caption), m_count(levelCount), m_current(currentLevel) {}

BOOL CShowLevelDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  SetWindowText(m_caption);
  CComboBox levels(GetDlgItem(IDC_LEVELS)->GetSafeHwnd());
  if (m_count >= 2) {
    for (long level = 1; level <= m_count; ++level)
      levels.SetItemData(levels.AddString(LevelItemText(IDS_SHOW_LEVEL_ITEM, level)), DWORD_PTR(level));
    levels.SetCurSel(int(std::clamp(m_current, 1L, m_count)) - 1);
  }
  return TRUE;
}

void CShowLevelDlg::OnOK() {
  CComboBox levels(GetDlgItem(IDC_LEVELS)->GetSafeHwnd());
  const int picked = levels.GetCurSel();
  m_current = picked >= 0 ? long(levels.GetItemData(picked)) : -1;
  EndDialog(IDOK);
}
