#include "wizard/sap/CSapResultPage.h"

#include <iterator>

#include "ZT5Wizard/CSapConnPropSheet.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/ZTFileDialog.h"
#include "platform/ModuleLibrary.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

namespace {

using SapResult = CSapResultPage;
constexpr DLGITEMTEMPLATE kSapResultPageItems[] = {
    {EDlgItemKind::Text, -1, u"&Output:", 7, 9, 30, 8, 0},
    {EDlgItemKind::Edit, SapResult::IDC_OUTPUT, u"", 40, 7, 212, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, SapResult::IDC_BROWSE, u"B&rowse...", 257, 6, 50, 14, WS_TABSTOP},
    {EDlgItemKind::Button, SapResult::IDC_DELETE_TEMP, u"&Delete temporary files", 7, 30, 200, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, SapResult::IDC_SAVE_PASSWORD, u"&Save password in file", 7, 46, 200, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSapResultPageTemplate{SapResult::IDD, u"SAP Wizard - Result", WS_CHILD | DS_CONTROL, 314, 192, u"MS Shell Dlg", 8,
                                             kSapResultPageItems, std::size(kSapResultPageItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CSapResultPage, CPropertyPage)
ON_BN_CLICKED(CSapResultPage::IDC_SAVE_PASSWORD, OnSavePassword)
ON_BN_CLICKED(CSapResultPage::IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CSapResultPage::CSapResultPage(CSapConnPropSheet& sheet) : CPropertyPage(kSapResultPageTemplate), m_sheet(sheet) {}

BOOL CSapResultPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CString folder;
  if (!GetMyChartsFolder(folder) || folder.IsEmpty()) folder = FromUtf8(GetProgramFolder() + "/Charts");
  if (!folder.IsEmpty() && folder.Right(1) != u"/") folder += u"/";
  GetDlgItem(IDC_OUTPUT)->SetWindowText(folder + CSapConnPropSheet::GetSapDefaultFileName() + CSapConnPropSheet::GetSapDefaultExtension());
  CButton(GetDlgItem(IDC_DELETE_TEMP)->GetSafeHwnd()).SetCheck(BST_CHECKED);
  return TRUE;
}

BOOL CSapResultPage::OnSetActive() {
  const BOOL active = CPropertyPage::OnSetActive();
  m_sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  return active;
}

bool CSapResultPage::IsSavePassword() const {
  return GetSafeHwnd() && CButton(GetDlgItem(IDC_SAVE_PASSWORD)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

bool CSapResultPage::IsDeleteTempFiles() const {
  return !GetSafeHwnd() || CButton(GetDlgItem(IDC_DELETE_TEMP)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CSapResultPage::OnSavePassword() {
  CButton box(GetDlgItem(IDC_SAVE_PASSWORD)->GetSafeHwnd());
  if (box.GetCheck() != BST_CHECKED || m_asked) return;
  m_asked = true;
  const int answer = AfxMessageBox(u"The password is saved without encryption in an Zentara data connection text file, making your "
                                   u"data less secure. Are you sure you want to save the password?",
                                   MB_YESNO | MB_ICONINFORMATION);
  if (answer != IDYES) box.SetCheck(BST_UNCHECKED);
}

void CSapResultPage::OnBrowse() {
  CString path = GetDlgItem(IDC_OUTPUT)->GetWindowText();
  CString folder = path;
  CSapConnPropSheet::StripFileName(folder);
  const CString name = path.Mid(folder.GetLength()), extension = CSapConnPropSheet::GetSapDefaultExtension();
  const CString filter = u"SAP(HR-OCI) files (*" + extension + u")|*" + extension + u"|All Files (*.*)|*.*||";
  CZTFileDialog dialog(FALSE, extension.Mid(1).GetString(), name.GetString(), OFN_HIDEREADONLY, filter.GetString(), this, 0);
  dialog.m_ofn.lpstrInitialDir = folder.GetString();
  if (dialog.DoModal() == IDOK) GetDlgItem(IDC_OUTPUT)->SetWindowText(dialog.GetPathName());
}

BOOL CSapResultPage::OnWizardFinish() {
  CString path = GetDlgItem(IDC_OUTPUT)->GetWindowText();
  path.Trim();
  if (!m_sheet.SaveFile(path, false, true, true)) return FALSE;
  CSapConnPropSheet::StripFileName(path);
  m_sheet.SetOutputFolder(path);
  return TRUE;
}
