#include "document/DateStampDialog.h"

#include <iterator>
#include <string>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "ZTViewCtrl/ChartAppImpl.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/OleDate.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "vlx/XLocaleInfo.h"

namespace {

constexpr DWORD kDateStampStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDateFirstRadio = BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, kDateRadio = BS_AUTORADIOBUTTON;
using DateD = CDateStampDlg;

constexpr DLGITEMTEMPLATE kDateStampItems[] = {
    {EDlgItemKind::Text, -1, u"Available formats:", 7, 7, 120, 8, 0},
    {EDlgItemKind::ListBox, DateD::IDC_DATES, u"", 7, 18, 150, 110, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, -1, u"Date", 165, 7, 150, 56, BS_GROUPBOX},
    {EDlgItemKind::Button, DateD::IDC_CREATION, u"&Creation Date", 172, 19, 135, 10, kDateFirstRadio},
    {EDlgItemKind::Button, DateD::IDC_PRINT, u"Last &Print Date", 172, 33, 135, 10, kDateRadio},
    {EDlgItemKind::Button, DateD::IDC_MODIFICATION, u"Last &Modification Date", 172, 47, 135, 10, kDateRadio},
    {EDlgItemKind::Button, DateD::IDC_PREFIX, u"Prefix", 165, 70, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Text, DateD::IDC_DESCRIPTION, u"", 165, 86, 150, 30, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 211, 114, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 265, 114, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kDateStampTemplate = {DateD::IDD, u"Format Date", kDateStampStyle, 322, 135, u"MS Sans Serif", 8, kDateStampItems,
                                   std::size(kDateStampItems)};

constexpr int kDateKindButtons[] = {DateD::IDC_CREATION, DateD::IDC_PRINT, DateD::IDC_MODIFICATION};

const WCHAR* const kDatePatterns[DateD::kFormatCount][2] = {
    {u"dd.MM.yyyy", u""},    {u"MM/dd/yy", u"HH:mm"},    {u"MMMM dd, yyyy", u""}, {u"MMM/dd/yyyy", u""},
    {u"MMM/dd/yy", u""},     {u"", u"HH:mm:ss"},         {u"", u"HH.mm"},         {u"", u"hh:mm"},
    {u"MMMM dd, yyyy", u"HH:mm:ss"}, {u"MMMM dd, yyyy", u"hh:mm"}, {u"MM/dd/yy", u"hh:mm"},
};

XLocaleInfo& DateStampLocale() {
  static CFixedLocaleInfo fixed;
  XChartApp* app = AfxGetChartApp();
  XLocaleInfo* locale = app ? app->getLocaleInfo() : nullptr;
  return locale ? *locale : fixed;
}

bool IsDateKindChecked(CWnd& dialog, int id) { return CButton(dialog.GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED; }

}  // namespace

BEGIN_MESSAGE_MAP(CDateStampDlg, CHelpDlg)
ON_BN_CLICKED(CDateStampDlg::IDC_CREATION, OnKindClicked)
ON_BN_CLICKED(CDateStampDlg::IDC_PRINT, OnKindClicked)
ON_BN_CLICKED(CDateStampDlg::IDC_MODIFICATION, OnKindClicked)
ON_LBN_DBLCLK(CDateStampDlg::IDC_DATES, OnDatesDoubleClick)
END_MESSAGE_MAP()

CDateStampDlg::CDateStampDlg(int kind, const WCHAR* format, const WCHAR* caption, CWnd* parent)
    : CHelpDlg(kDateStampTemplate, parent), m_kind(kind), m_format(format ? format : u""), m_caption(caption ? caption : u"") {
  m_format.Replace(CChartAppImpl::m_pstrDatePreficsTag, u"");
}

CString CDateStampDlg::OfferedFormat(int index) {
  return CString(kDatePatterns[index][0]) + u"\n" + kDatePatterns[index][1];
}

CString CDateStampDlg::SampleText(XLocaleInfo& locale, const CString& format) {
  static const double kSample = PartsToOleDate({1999, 3, 19, 22, 15, 0});
  std::u16string text;
  locale.FormatDate(text, kSample, format.GetString(), nullptr);
  // A time alone is shown without the line feed that would stand for its missing date.
  if (!text.empty() && text.front() == u'\n') text.erase(0, 1);
  return CString(text.c_str());
}

BOOL CDateStampDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  if (!m_caption.IsEmpty()) SetWindowText(m_caption);
  XLocaleInfo& locale = DateStampLocale();
  const CString current = SampleText(locale, m_format);
  CListBox dates(GetDlgItem(IDC_DATES)->GetSafeHwnd());
  int selected = 0;
  for (int i = 0; i < kFormatCount; ++i) {
    const CString sample = SampleText(locale, OfferedFormat(i));
    dates.AddString(sample.GetString());
    if (sample == current) selected = i;
  }
  dates.SetCurSel(selected);
  for (int i = 0; i < int(std::size(kDateKindButtons)); ++i)
    CButton(GetDlgItem(kDateKindButtons[i])->GetSafeHwnd()).SetCheck(i == m_kind ? BST_CHECKED : BST_UNCHECKED);
  UpdateData(FALSE);
  ShowDescription();
  return TRUE;
}

void CDateStampDlg::DoDataExchange(CDataExchange* dx) { DDX_Check(dx, IDC_PREFIX, m_prefix); }

void CDateStampDlg::OnKindClicked() {
  for (int i = 0; i < int(std::size(kDateKindButtons)); ++i)
    if (IsDateKindChecked(*this, kDateKindButtons[i])) m_kind = i;
  ShowDescription();
}

void CDateStampDlg::ShowDescription() {
  static const WCHAR* const kDescriptions[] = {
      u"This date will remain fixed at today's date",
      u"This date will be automatically updated each time the chart is printed",
      u"This date will be automatically updated each time the chart is saved",
  };
  const bool known = m_kind >= 0 && m_kind < int(std::size(kDescriptions));
  GetDlgItem(IDC_DESCRIPTION)->SetWindowText(known ? kDescriptions[m_kind] : u"");
}

void CDateStampDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  OnKindClicked();
  const int selected = CListBox(GetDlgItem(IDC_DATES)->GetSafeHwnd()).GetCurSel();
  if (selected >= 0 && selected < kFormatCount) m_format = OfferedFormat(selected);
  // Also without a choice: the format the caller gave keeps its prefix.
  if (m_prefix) m_format = CString(CChartAppImpl::m_pstrDatePreficsTag) + m_format;
  CHelpDlg::OnOK();
}
