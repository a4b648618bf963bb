#include "ZtCommon/LevelDialogs.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "ZtCommon/ZtCommonStrings.h"
#include "platform/ui/Controls.h"

namespace {

constexpr DLGITEMTEMPLATE kShowLevelItems[] = {
    {EDlgItemKind::ComboBox, CShowLevelDlg::IDC_LEVELS, u"", 7, 7, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 134, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 134, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kShowLevelTemplate = {CShowLevelDlg::IDD,  u"Select Level", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                            191, 45, u"MS Shell Dlg", 8, kShowLevelItems, std::size(kShowLevelItems)};

CString LevelItemText(long level) {
  CString text;
  AfxLoadString(IDS_SHOW_LEVEL_ITEM, text);
  const std::string digits = std::to_string(level);
  text.Replace(u"%d", std::u16string(digits.begin(), digits.end()).c_str());
  return text;
}

}  // namespace

CShowLevelDlg::CShowLevelDlg(const WCHAR* caption, long levelCount, long currentLevel, CWnd* parent)
    : CHelpDlg(kShowLevelTemplate, parent), m_caption(caption), m_count(levelCount), m_current(currentLevel) {}

BOOL CShowLevelDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  SetWindowText(m_caption);
  CComboBox levels(GetDlgItem(IDC_LEVELS)->GetSafeHwnd());
  if (m_count >= 2) {
    for (long level = 1; level <= m_count; ++level)
      levels.SetItemData(levels.AddString(LevelItemText(level)), DWORD_PTR(level));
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
