#include <iterator>

#include "ZtCommon/GroupSelection.h"
#include "platform/ui/Controls.h"
#include "vlx/XChReports.h"
#include "vlx/XIterator.h"

namespace {

constexpr DWORD kSelectGroupStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr DLGITEMTEMPLATE kSelectGroupItems[] = {
    {EDlgItemKind::ComboBox, CSelectGroupDlg::IDC_GROUPS, u"", 7, 7, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 134, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 134, 24, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSelectGroupTemplate = {CSelectGroupDlg::IDD, u"Select group", kSelectGroupStyle, 191, 45, u"MS Shell Dlg", 8,
                                              kSelectGroupItems, std::size(kSelectGroupItems)};

}  // namespace

CSelectGroupDlg::CSelectGroupDlg(XChProject* project, int groupId, CWnd* parent)
    : CHelpDlg(kSelectGroupTemplate, parent), m_project(project), m_groupId(groupId) {}

BOOL CSelectGroupDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CComboBox groups(GetDlgItem(IDC_GROUPS)->GetSafeHwnd());
  XPtr<XIterator> all;
  if (m_project) m_project->EnumRefGroups(&all);
  for (XPtr<vlx::XObj> item; all && all->GetNext(&item);)
    if (XPtr<XChExpGroup> group(item.get()); group)
      groups.SetItemData(groups.AddString(GroupListName(group.get()).GetString()), DWORD_PTR(DWORD(group->GetId())));
  groups.SetCurSel(0);
  for (int i = 0; i < groups.GetCount(); ++i)
    if (int(LONG(groups.GetItemData(i))) == m_groupId) {
      groups.SetCurSel(i);
      break;
    }
  return TRUE;
}

void CSelectGroupDlg::OnOK() {
  CComboBox groups(GetDlgItem(IDC_GROUPS)->GetSafeHwnd());
  if (const int picked = groups.GetCurSel(); picked >= 0) m_groupId = int(LONG(groups.GetItemData(picked)));
  EndDialog(IDOK);
}
