#include "sheets/CXDateTimePg.h"

#include <iterator>
#include <string>

#include "ZTChart/text/DateTimeFormats.h"
#include "ZTViewCtrl/XChartApp.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XLocaleInfo.h"

namespace {

using DateIds = CXDateTimePg;
constexpr DLGITEMTEMPLATE kDateItems[] = {
    {EDlgItemKind::Text, -1, u"&Date Format:", 7, 7, 120, 8, 0},
    {EDlgItemKind::ListBox, DateIds::IDC_FORMATS, u"", 7, 17, 180, 110, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Preview:", 7, 132, 60, 8, 0},
    {EDlgItemKind::Text, DateIds::IDC_PREVIEW, u"", 7, 142, 180, 20, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 83, 170, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 137, 170, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kDateTemplate = {CXDateTimePg::IDD, u"Date Format", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       194, 190, u"MS Shell Dlg", 8, kDateItems, std::size(kDateItems)};

// 31 January 2006, 12:30:55.
constexpr double kSampleDate = 38748.0 + (12 * 3600 + 30 * 60 + 55) / 86400.0;

XLocaleInfo* ApplicationLocale() {
  XChartApp* hub = AfxGetChartApp();
  return hub ? hub->getLocaleInfo() : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CXDateTimePg, CDialogBasedProp)
ON_LBN_SELCHANGE(CXDateTimePg::IDC_FORMATS, OnFormatChosen)
END_MESSAGE_MAP()

CXDateTimePg::CXDateTimePg(XProperty* property, CWnd* parent, XLocaleInfo* locale)
    : CDialogBasedProp(kDateTemplate, parent), m_property(property), m_locale(locale ? locale : ApplicationLocale()) {}

BOOL CXDateTimePg::OnInitDialog() {
  CDialogBasedProp::OnInitDialog();
  const CZTDateTimeFormats& formats = CZTDateTimeFormats::GetDateTimeFormats();
  CListBox list(GetDlgItem(IDC_FORMATS)->GetSafeHwnd());
  formats.FillListBoxDateFormat(list, m_locale);
  CString stored = m_property ? CString(m_property->dateTimeFormat.GetText()) : CString();
  const int feed = stored.Find(u'\n');
  if (feed >= 0) {
    m_timePart = stored.Mid(feed);
    stored = stored.Left(feed);
  }
  // A pattern outside the table selects nothing.
  const int order = formats.GetDateFormatOrderNumber(stored);
  CString listed;
  formats.GetDateFormatByOrderNumber(listed, order);
  list.SetCurSel(listed == stored ? order : -1);
  showPreview();
  return TRUE;
}

CString CXDateTimePg::chosenPattern() const {
  const int chosen = CListBox(GetDlgItem(IDC_FORMATS)->GetSafeHwnd()).GetCurSel();
  CString pattern;
  CZTDateTimeFormats::GetDateTimeFormats().GetDateFormatByOrderNumber(pattern, chosen < 0 ? 0 : chosen);
  return pattern;
}

void CXDateTimePg::OnFormatChosen() {
  SetModified(true);
  showPreview();
}

void CXDateTimePg::showPreview() {
  CString preview;
  if (m_locale && CListBox(GetDlgItem(IDC_FORMATS)->GetSafeHwnd()).GetCurSel() >= 0) {
    std::u16string text;
    m_locale->FormatDate(text, kSampleDate, chosenPattern(), nullptr);
    preview = CString(text.c_str());
  }
  GetDlgItem(IDC_PREVIEW)->SetWindowText(preview);
}

bool CXDateTimePg::doApply() {
  if (!m_property) return false;
  m_property->dateTimeFormat.SetString(chosenPattern() + m_timePart);
  m_property->members |= CDateTimeStyle::M_DATE_TIME_FORMAT;
  return true;
}
