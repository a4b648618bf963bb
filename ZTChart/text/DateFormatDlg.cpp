#include "ZTChart/text/DateFormatDlg.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "ZTChart/text/DateTimeFormats.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DesktopOpener.h"

namespace {

constexpr DLGITEMTEMPLATE kItems[] = {
    {EDlgItemKind::Text, -1, u"&Date Format:", 7, 7, 120, 8, 0},
    {EDlgItemKind::ListBox, CDateFormatDlg::IDC_DATE_LIST, u"", 7, 17, 120, 120, WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {EDlgItemKind::Text, -1, u"&Time Format:", 134, 7, 90, 8, 0},
    {EDlgItemKind::ListBox, CDateFormatDlg::IDC_TIME_LIST, u"", 134, 17, 90, 60, WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY},
    {EDlgItemKind::Button, CDateFormatDlg::IDC_INCLUDE_TIME, u"&Include time", 134, 84, 90, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, CDateFormatDlg::IDC_INCLUDE_PREFIX, u"Include &prefix", 134, 98, 90, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 120, 144, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 174, 144, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

constexpr DLGTEMPLATE kTemplate = {CDateFormatDlg::IDD, u"Format Date", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   231, 165, u"MS Sans Serif", 8, kItems, std::size(kItems)};

// The topic's page in the help folder beside the program, when it is there.
void OpenHelpTopic(int topic) {
  char program[4096];
  const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) return;
  std::string path(program, size_t(length));
  path = path.substr(0, path.rfind('/') + 1) + "help/" + std::to_string(topic) + ".html";
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) AfxOpenWithDesktop(FromUtf8(path));
}

}  // namespace

BEGIN_MESSAGE_MAP(CDateFormatDlg, CDialog)
ON_BN_CLICKED(IDC_INCLUDE_TIME, OnIncludeTime)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CDateFormatDlg::CDateFormatDlg(unsigned short code, CWnd* parent) : CDialog(kTemplate, parent), m_code(code) {}

BOOL CDateFormatDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CZTDateTimeFormats& formats = CZTDateTimeFormats::GetDateTimeFormats();
  CListBox dates(GetDlgItem(IDC_DATE_LIST)->GetSafeHwnd());
  CListBox times(GetDlgItem(IDC_TIME_LIST)->GetSafeHwnd());
  formats.FillListBoxDateFormat(dates);
  formats.FillListBoxTimeFormat(times);
  const int dateId = m_code & 127;
  const int timeIndex = (m_code >> 7) & 127;
  dates.SetCurSel(formats.GetDateOrderNumberByID(dateId < CZTDateTimeFormats::DateFormatCount ? dateId : 0));
  times.SetCurSel(timeIndex < CZTDateTimeFormats::TimeFormatCount ? timeIndex : 0);
  CButton(GetDlgItem(IDC_INCLUDE_PREFIX)->GetSafeHwnd()).SetCheck((m_code & CZTDateTimeFormats::ShowPrefix) ? BST_CHECKED : BST_UNCHECKED);
  const bool time = m_code & CZTDateTimeFormats::ShowTime;
  CButton(GetDlgItem(IDC_INCLUDE_TIME)->GetSafeHwnd()).SetCheck(time ? BST_CHECKED : BST_UNCHECKED);
  GetDlgItem(IDC_TIME_LIST)->EnableWindow(time);
  return TRUE;
}

void CDateFormatDlg::OnIncludeTime() {
  const bool checked = CButton(GetDlgItem(IDC_INCLUDE_TIME)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
  GetDlgItem(IDC_TIME_LIST)->EnableWindow(checked);
}

void CDateFormatDlg::OnOK() {
  const CZTDateTimeFormats& formats = CZTDateTimeFormats::GetDateTimeFormats();
  const int order = CListBox(GetDlgItem(IDC_DATE_LIST)->GetSafeHwnd()).GetCurSel();
  const int time = CListBox(GetDlgItem(IDC_TIME_LIST)->GetSafeHwnd()).GetCurSel();
  unsigned code = unsigned(formats.GetDateIDByOrderNumber(order)) | (unsigned(time < 0 ? 0 : time) << 7);
  if (CButton(GetDlgItem(IDC_INCLUDE_TIME)->GetSafeHwnd()).GetCheck() == BST_CHECKED) code |= CZTDateTimeFormats::ShowTime;
  if (CButton(GetDlgItem(IDC_INCLUDE_PREFIX)->GetSafeHwnd()).GetCheck() == BST_CHECKED) code |= CZTDateTimeFormats::ShowPrefix;
  m_code = static_cast<unsigned short>(code);
  CDialog::OnOK();
}

BOOL CDateFormatDlg::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYF1) {
    OpenHelpTopic(kHelpTopic);
    return TRUE;
  }
  return CDialog::PreTranslateMessage(message);
}

void CDateFormatDlg::OnSysCommand(UINT id, LPARAM lParam) {
  if (id == SC_CONTEXTHELP)
    OpenHelpTopic(kHelpTopic);
  else
    DefWindowProc(WM_SYSCOMMAND, id, lParam);
}

bool FormatDateTime(unsigned short& code) {
  CDateFormatDlg dialog(code);
  if (dialog.DoModal() != IDOK) return false;
  code = dialog.GetFormat();
  return true;
}
