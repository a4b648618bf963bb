#include "sheets/CSelectFormatDlg.h"

#include <iterator>

#include "platform/ResModule.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"

namespace {

constexpr UINT IDS_TYPE_WARNING = 4307, IDS_QUIET_TYPE_WARNING = 4308;

constexpr DLGITEMTEMPLATE kSelectFormatItems[] = {
    {EDlgItemKind::Text, CSelectFormatDlg::IDC_TEXT, u"", 7, 7, 226, 40, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 129, 54, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 183, 54, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSelectFormatTemplate = {CSelectFormatDlg::IDD, u"Type change warning",
                                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 240, 75,
                                               u"MS Shell Dlg", 8, kSelectFormatItems, std::size(kSelectFormatItems)};

}  // namespace

CSelectFormatDlg::CSelectFormatDlg(XProject*, XChFieldDef*, int, bool quiet, CWnd* parent)
    : CHelpDlg(kSelectFormatTemplate, parent), m_quiet(quiet) {}

BOOL CSelectFormatDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CString text;
  AfxLoadString(m_quiet ? IDS_QUIET_TYPE_WARNING : IDS_TYPE_WARNING, text);
  GetDlgItem(IDC_TEXT)->SetWindowText(text);
  return TRUE;
}
