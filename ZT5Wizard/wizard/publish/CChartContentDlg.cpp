#include "wizard/publish/CChartContentDlg.h"

#include <iterator>

#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

using D = CChartContentDlg;
constexpr DLGITEMTEMPLATE kCChartContentDlgItems[] = {
    {EDlgItemKind::Button, D::IDC_LINK_CONTENTS, u"Include Link to &Contents Page", 7, 7, 150, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, D::IDC_LINK_INDEX, u"Include Link to &Index Page", 7, 21, 150, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 53, 40, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 107, 40, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kCChartContentDlgTemplate = {D::IDD, u"Chart Contents Options", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   164, 61, u"MS Shell Dlg", 8, kCChartContentDlgItems, std::size(kCChartContentDlgItems)};

constexpr int kBoxes[] = {D::IDC_LINK_CONTENTS, D::IDC_LINK_INDEX};

}  // namespace

CChartContentDlg::CChartContentDlg(int contentsLink, int indexLink, CWnd* parent)
    : CDialog(kCChartContentDlgTemplate, parent), m_links{contentsLink, indexLink} {}

BOOL CChartContentDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int i = 0; i < 2; ++i) {
    CWnd* box = GetDlgItem(kBoxes[i]);
    if (m_links[i] & kNotOffered) {
      m_links[i] = kNotIncluded;
      box->EnableWindow(FALSE);
    }
    CButton(box->GetSafeHwnd()).SetCheck(m_links[i] & kNotIncluded ? BST_UNCHECKED : BST_CHECKED);
  }
  return TRUE;
}

void CChartContentDlg::OnOK() {
  for (int i = 0; i < 2; ++i)
    m_links[i] = CButton(GetDlgItem(kBoxes[i])->GetSafeHwnd()).GetCheck() == BST_CHECKED ? 0 : kNotIncluded;
  CDialog::OnOK();
}
