#include "wizard/CTopOfChartDlg.h"

#include <iterator>

#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"

namespace {

using Dialog = CTopOfChartDlg;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Button, -1, u"Determine top of chart using:", 7, 7, 186, 62, BS_GROUPBOX},
    {EDlgItemKind::Button, Dialog::IDC_LARGEST_BRANCH, u"Lar&gest Branch", 14, 20, 80, 10, kRadio | WS_GROUP},
    {EDlgItemKind::Button, Dialog::IDC_POSITION, u"Positio&n", 14, 35, 60, 10, kRadio},
    {EDlgItemKind::Edit, Dialog::IDC_POSITION_NAME, u"", 80, 33, 106, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, Dialog::IDC_REPORTS_TO, u"Reports&To", 14, 51, 60, 10, kRadio},
    {EDlgItemKind::Edit, Dialog::IDC_REPORTS_TO_NAME, u"", 80, 49, 106, 12, ES_AUTOHSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 89, 75, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 143, 75, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kTemplate{Dialog::IDD, u"Top of Chart", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 96,
                                u"MS Shell Dlg", 8, kItems, std::size(kItems)};

constexpr UINT kChoiceButtons[] = {Dialog::IDC_LARGEST_BRANCH, Dialog::IDC_POSITION, Dialog::IDC_REPORTS_TO};

}  // namespace

BEGIN_MESSAGE_MAP(CTopOfChartDlg, CHelpDlg)
ON_CONTROL_RANGE(BN_CLICKED, CTopOfChartDlg::IDC_LARGEST_BRANCH, CTopOfChartDlg::IDC_REPORTS_TO, OnChoice)
END_MESSAGE_MAP()

CTopOfChartDlg::CTopOfChartDlg(int choice, const WCHAR* name) : CHelpDlg(kTemplate), m_choice(choice), m_name(name ? name : u"") {}

bool CTopOfChartDlg::IsSet(UINT id) { return CButton(GetDlgItem(int(id))->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

BOOL CTopOfChartDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  const int choice = m_choice == 1 || m_choice == 2 ? m_choice : 0;
  if (choice == 1) GetDlgItem(IDC_POSITION_NAME)->SetWindowText(m_name);
  if (choice == 2) GetDlgItem(IDC_REPORTS_TO_NAME)->SetWindowText(m_name);
  CButton(GetDlgItem(int(kChoiceButtons[choice]))->GetSafeHwnd()).SetCheck(BST_CHECKED);
  EnableEdits();
  return TRUE;
}

void CTopOfChartDlg::OnChoice(UINT) { EnableEdits(); }

void CTopOfChartDlg::EnableEdits() {
  GetDlgItem(IDC_POSITION_NAME)->EnableWindow(IsSet(IDC_POSITION));
  GetDlgItem(IDC_REPORTS_TO_NAME)->EnableWindow(IsSet(IDC_REPORTS_TO));
}

void CTopOfChartDlg::OnOK() {
  m_choice = 0;
  for (int choice = 0; choice < int(std::size(kChoiceButtons)); ++choice) {
    if (!IsSet(kChoiceButtons[choice])) continue;
    m_choice = choice;
    break;
  }
  if (m_choice != 0) {
    m_name = GetDlgItem(m_choice == 1 ? IDC_POSITION_NAME : IDC_REPORTS_TO_NAME)->GetWindowText();
    m_name.Trim();
  }
  EndDialog(IDOK);
}
