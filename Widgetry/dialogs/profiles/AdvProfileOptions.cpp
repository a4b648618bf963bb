#include "Widgetry/AdvProfileOptions.h"

#include <iterator>

#include "Widgetry/XProfile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"

namespace {

constexpr DLGITEMTEMPLATE kAdvancedItems[] = {
    {EDlgItemKind::Button, CAdvProfileOptions::IDC_SHOW_GRID, u"Show &Grid", 7, 7, 220, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, CAdvProfileOptions::IDC_TOP_BOX, u"&Display profile for top box if no box is selected", 7, 21,
     220, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 123, 52, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 177, 52, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, CAdvProfileOptions::IDC_EXCLUDE, u"&Exclude from profile selector", 7, 35, 220, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
};
constexpr DLGTEMPLATE kAdvancedTemplate = {CAdvProfileOptions::IDD, u"Advanced Profile Setting",
                                           WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 234, 73, u"MS Shell Dlg", 8,
                                           kAdvancedItems, std::size(kAdvancedItems)};

}  // namespace

CAdvProfileOptions::CAdvProfileOptions(CWnd* parent, XProfile* profile)
    : CHelpDlg(kAdvancedTemplate, parent), m_profile(profile) {}

BOOL CAdvProfileOptions::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  if (!m_profile) return TRUE;
  SetChecked(IDC_SHOW_GRID, m_profile->showGrid);
  SetChecked(IDC_TOP_BOX, m_profile->displayForTopBox);
  SetChecked(IDC_EXCLUDE, m_profile->excludeFromSelector);
  return TRUE;
}

void CAdvProfileOptions::OnOK() {
  if (m_profile)
    for (const auto& [id, member] : {std::pair(int(IDC_SHOW_GRID), &XProfile::showGrid),
                                     std::pair(int(IDC_TOP_BOX), &XProfile::displayForTopBox),
                                     std::pair(int(IDC_EXCLUDE), &XProfile::excludeFromSelector)}) {
      const bool checked = IsChecked(id);
      if (checked == m_profile->*member) continue;
      m_profile->*member = checked;
      m_profile->SetModified();
    }
  CHelpDlg::OnOK();
}

bool CAdvProfileOptions::IsChecked(int id) const {
  CWnd* box = GetDlgItem(id);
  return box && CButton(box->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CAdvProfileOptions::SetChecked(int id, bool checked) {
  if (CWnd* box = GetDlgItem(id)) CButton(box->GetSafeHwnd()).SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}
