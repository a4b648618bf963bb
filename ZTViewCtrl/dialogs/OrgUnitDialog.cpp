#include "dialogs/OrgUnitDialog.h"

#include <iterator>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, -1, u"&Levels:", 7, 9, 40, 8, 0},
    {EDlgItemKind::ComboBox, COrgUnitDialog::IDC_LEVELS, u"", 50, 7, 60, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, COrgUnitDialog::IDC_HEADCOUNTS, u"&Include Headcounts", 7, 26, 120, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 66, 44, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 120, 44, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate{COrgUnitDialog::IDD, u"Create OrgUnit Chart", kDialogStyle, 177, 65,
                                u"MS Shell Dlg", 8, kItems, std::size(kItems)};

}  // namespace

COrgUnitDialog::COrgUnitDialog(CWnd* parent) : CHelpDlg(kTemplate, parent) {}

void COrgUnitDialog::SetLevelCount(int levels) {
  m_levelCount = levels;
  fillLevels();
}

void COrgUnitDialog::fillLevels() {
  if (!GetSafeHwnd() || m_levelCount < 0) return;
  CWnd* item = GetDlgItem(IDC_LEVELS);
  if (!item) return;
  CComboBox list(item->GetSafeHwnd());
  for (int level = 1; level <= m_levelCount; ++level) {
    const CString text = FromUtf8(std::to_string(level));
    const int index = list.AddString(text.GetString());
    if (index < 0) break;
    list.SetItemData(index, DWORD_PTR(level));
  }
  // Every level is offered by default.
  if (list.GetCount() > 0) list.SetCurSel(list.GetCount() - 1);
}

BOOL COrgUnitDialog::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  fillLevels();
  return TRUE;
}

void COrgUnitDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_HEADCOUNTS, m_includeHeadcounts);
  DDX_CBIndex(dx, IDC_LEVELS, m_levelIndex);
}

void COrgUnitDialog::OnOK() { CHelpDlg::OnOK(); }
