#include <QDateTimeEdit>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "dialogs/controls/DateTimeDlg.h"
#include "Widgetry/LinkPropsDlg.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MsgMap.h"

namespace {

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[(month - 1) % 12];
}

// 1 Sunday to 7 Saturday; the OLE day 0 was a Saturday.
int WeekdayOf(double date) {
  const long long day = (long long)std::floor(date);
  return int(((day + 6) % 7 + 7) % 7) + 1;
}

QDateTime ToQDateTime(double date) {
  COleDateParts parts;
  if (!OleDateToParts(date, parts)) return QDateTime();
  return QDateTime(QDate(parts.year, parts.month, parts.day), QTime(parts.hour, parts.minute, parts.second));
}

double FromQDateTime(const QDateTime& at) {
  COleDateParts parts;
  parts.year = at.date().year();
  parts.month = at.date().month();
  parts.day = at.date().day();
  parts.hour = at.time().hour();
  parts.minute = at.time().minute();
  parts.second = at.time().second();
  return PartsToOleDate(parts);
}

QString QText(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }

constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DLGITEMTEMPLATE kDateItems[] = {
    {EDlgItemKind::Edit, CDateTimeDlg::IDC_DATE_PLACE, u"", 7, 7, 150, 14, WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 53, 28, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 107, 28, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kDateTemplate = {CDateTimeDlg::IDD, u"Insert Date", kPopup, 164, 49, u"MS Shell Dlg", 8,
                                       kDateItems, std::size(kDateItems)};
constexpr DLGITEMTEMPLATE kLinkItems[] = {
    {EDlgItemKind::Text, -1, u"&Title:", 7, 9, 30, 8, 0},
    {EDlgItemKind::Edit, CLinkPropsDlg::IDC_TITLE, u"", 40, 7, 200, 14, WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Link:", 7, 28, 30, 8, 0},
    {EDlgItemKind::Edit, CLinkPropsDlg::IDC_LINK, u"", 40, 26, 180, 14, WS_TABSTOP},
    {EDlgItemKind::Button, CLinkPropsDlg::IDC_BROWSE, u"...", 224, 26, 16, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 136, 48, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 190, 48, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kLinkTemplate = {CLinkPropsDlg::IDD, u"Hyperlink Properties", kPopup, 247, 69, u"MS Shell Dlg",
                                       8, kLinkItems, std::size(kLinkItems)};

}  // namespace

// ---- the date-time control

// The day section steps within the month; the others step as the edit steps them.
class CZTDateTimeCtrl::CEdit : public QDateTimeEdit {
public:
  CEdit(CZTDateTimeCtrl& control, QWidget* parent) : QDateTimeEdit(parent), m_control(control) {}
  void stepBy(int steps) override {
    if (currentSection() != DaySection || !steps) {
      QDateTimeEdit::stepBy(steps);
      return;
    }
    const int by = std::abs(steps);
    const int code = steps > 0 ? (by == 1 ? DTN_STEP_UP : DTN_STEP_UP_BY) : (by == 1 ? DTN_STEP_DOWN : DTN_STEP_DOWN_BY);
    const bool weekday = displayFormat().contains(QLatin1String("ddd"));
    m_control.OnNotify(code, weekday ? DTF_WEEKDAY : DTF_DAY, by);
  }

protected:
  // The day steps round within the month, so it can always step both ways.
  StepEnabled stepEnabled() const override {
    return currentSection() == DaySection ? (StepUpEnabled | StepDownEnabled) : QDateTimeEdit::stepEnabled();
  }

private:
  CZTDateTimeCtrl& m_control;
};

CZTDateTimeCtrl::CZTDateTimeCtrl() = default;
CZTDateTimeCtrl::~CZTDateTimeCtrl() = default;

BOOL CZTDateTimeCtrl::CreateOver(CWnd* item) {
  QWidget* place = item ? item->GetSafeHwnd() : nullptr;
  if (!place || GetSafeHwnd()) return FALSE;
  m_edit = new CEdit(*this, place->parentWidget());
  m_edit->setGeometry(place->geometry());
  m_edit->setCalendarPopup(false);
  m_edit->setDateTimeRange(ToQDateTime(m_earliest), ToQDateTime(m_latest));
  QObject::connect(m_edit, &QDateTimeEdit::dateTimeChanged, m_edit, [this](const QDateTime& at) {
    const double date = FromQDateTime(at);
    if (date != m_date) {
      m_date = date;
      m_modified = true;
    }
  });
  place->hide();
  AttachOwned(m_edit);
  SetDlgCtrlID(item->GetDlgCtrlID());
  m_edit->show();
  Show();
  return TRUE;
}

void CZTDateTimeCtrl::SetFormat(const CString& format) {
  if (m_edit && !format.IsEmpty()) m_edit->setDisplayFormat(QText(format));
}

void CZTDateTimeCtrl::SetDate(double date) {
  m_date = date;
  Show();
}

void CZTDateTimeCtrl::SetRange(double earliest, double latest) {
  m_earliest = earliest;
  m_latest = latest;
  if (m_edit) m_edit->setDateTimeRange(ToQDateTime(earliest), ToQDateTime(latest));
}

void CZTDateTimeCtrl::Show() {
  if (!m_edit) return;
  const bool modified = m_modified;
  m_edit->setDateTime(ToQDateTime(m_date));
  m_modified = modified;
}

int CZTDateTimeCtrl::OnNotify(int code, int field, int value) {
  if (code == 10 || code == 11) return 0;
  switch (field) {
    case DTF_DAY:
    case DTF_WEEKDAY:
      return ChangeDay(code, field, value);
    default:
      return 0;
  }
}

void CZTDateTimeCtrl::SetPartialDate(int setFields, int day, int weekday) {
  m_partial = true;
  m_setFields = setFields & (DTF_DAY | DTF_WEEKDAY);
  m_day = day;
  m_weekday = weekday;
}

int CZTDateTimeCtrl::ChangePartialDay(int code, int field, int value) {
  const bool day = field == DTF_DAY;
  const int top = day ? 31 : 7;
  int now = day ? m_day : m_weekday;
  if (!(m_setFields & field)) {
    // A field without a value steps from today's.
    const QDate today = QDate::currentDate();
    now = day ? today.day() : today.dayOfWeek() % 7 + 1;
  }
  switch (code) {
    case DTN_STEP_UP:
    case DTN_STEP_UP_BY:
      now += code == DTN_STEP_UP ? 1 : std::min(value, 2);
      if (now > top) now = 1;
      break;
    case DTN_STEP_DOWN:
    case DTN_STEP_DOWN_BY:
      now -= code == DTN_STEP_DOWN ? 1 : std::min(value, 2);
      if (now < 1) now = top;
      break;
    case DTN_CHECK_VALUE:
    case DTN_SET_VALUE:
      // A typed weekday counts from 0 (Sunday), as in the full date.
      if (!day) ++value;
      if (value < 1 || value > top) return 0;
      if (code == DTN_CHECK_VALUE) return 1;
      now = value;
      break;
    case DTN_FIRST:
      now = 1;
      break;
    case DTN_LAST:
      now = top;
      break;
    default:
      return 0;
  }
  (day ? m_day : m_weekday) = now;
  m_setFields |= field;
  m_modified = true;
  return 1;
}

int CZTDateTimeCtrl::ChangeDay(int code, int field, int value) {
  if (field != DTF_DAY && field != DTF_WEEKDAY) return 0;
  if (m_partial) return ChangePartialDay(code, field, value);
  COleDateParts parts;
  if (!OleDateToParts(m_date, parts)) return 0;
  const int last = DaysIn(parts.year, parts.month);
  const int weekday = WeekdayOf(m_date);
  double moved = 0;  // days the weekday field moves the date by
  bool byDays = false;
  switch (code) {
    case DTN_STEP_UP:
    case DTN_STEP_UP_BY:
      parts.day += code == DTN_STEP_UP ? 1 : std::min(value, 2);
      if (parts.day > last) parts.day = 1;
      break;
    case DTN_STEP_DOWN:
    case DTN_STEP_DOWN_BY:
      parts.day -= code == DTN_STEP_DOWN ? 1 : std::min(value, 2);
      if (parts.day < 1) parts.day = last;
      break;
    case DTN_CHECK_VALUE:
    case DTN_SET_VALUE:
      if (field == DTF_DAY) {
        if (value < 1 || value > last) return 0;
        parts.day = value;
      } else {
        if (value < 0 || value > 6) return 0;
        byDays = true;
        moved = (value + 1) - weekday;
      }
      break;
    case DTN_FIRST:
      if (field == DTF_DAY) parts.day = 1;
      else byDays = true, moved = 1 - weekday;
      break;
    case DTN_LAST:
      if (field == DTF_DAY) parts.day = last;
      else byDays = true, moved = 7 - weekday;
      break;
    default:
      return 0;
  }
  const double date = byDays ? m_date + moved : PartsToOleDate(parts);
  COleDateParts check;
  if (!OleDateToParts(date, check) || date < m_earliest || date > m_latest) return 0;
  if (code == DTN_CHECK_VALUE) return 1;
  m_date = date;
  m_modified = true;
  Show();
  return 1;
}

// ---- Insert Date

CDateTimeDlg::CDateTimeDlg(const CString& format, double date)
    : ETSLayoutDialog(kDateTemplate, nullptr), m_format(format), m_date(date) {}

BOOL CDateTimeDlg::OnInitDialog() {
  ETSLayoutDialog::OnInitDialog();
  m_control.CreateOver(GetDlgItem(IDC_DATE_PLACE));
  m_control.SetFormat(m_format);
  m_control.SetDate(m_date);
  Layout().AddItem(m_control.GetSafeHwnd(), 0, 0, 1, 0);
  Layout().AddRow({{IDOK, 0}, {IDCANCEL, 0}}, 1, 1, 0, 0);
  UpdateLayout();
  return TRUE;
}

void CDateTimeDlg::OnOK() {
  m_date = m_control.GetDate();
  ETSLayoutDialog::OnOK();
}

int ShowDateTimeDlg(const CString& format, double& date) {
  CDateTimeDlg dialog(format, date);
  const int result = int(dialog.DoModal());
  if (result == IDOK) date = dialog.GetDate();
  return result;
}

// ---- Hyperlink Properties

CString TitleOnOneLine(const CString& title) {
  CString out;
  const WCHAR* text = title.GetString();
  for (int i = 0; i < title.GetLength(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      if (text[i] == u'\r' && i + 1 < title.GetLength() && text[i + 1] == u'\n') ++i;
      out += u"\\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

CString LinkOnOneLine(const CString& link) {
  CString out;
  const WCHAR* text = link.GetString();
  const int length = link.GetLength();
  for (int i = 0; i < length; ++i) {
    if (text[i] == u'\r' && i + 1 < length && text[i + 1] == u'\n') {
      // Between two letters the break was a blank; beside a blank it was nothing.
      const bool before = i > 0 && text[i - 1] != u' ' && text[i - 1] != u'\r' && text[i - 1] != u'\n';
      const bool after = i + 2 < length && text[i + 2] != u' ' && text[i + 2] != u'\r' && text[i + 2] != u'\n';
      if (before && after) out += u' ';
      ++i;
    } else if (text[i] != u'\r' && text[i] != u'\n') {
      out += text[i];
    }
  }
  return out;
}

BEGIN_MESSAGE_MAP(CLinkPropsDlg, CHelpDlg)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CLinkPropsDlg::CLinkPropsDlg(const CString& link, const CString& title, bool titleFixed)
    : CHelpDlg(kLinkTemplate), m_link(link), m_title(title), m_titleFixed(titleFixed) {}

BOOL CLinkPropsDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  UpdateData(FALSE);
  if (m_titleFixed) GetDlgItem(IDC_TITLE)->EnableWindow(FALSE);
  return TRUE;
}

void CLinkPropsDlg::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_TITLE, m_title);
  DDX_Text(dx, IDC_LINK, m_link);
}

void CLinkPropsDlg::OnBrowse() {
  UpdateData(TRUE);
  WCHAR file[260] = {};
  XOFN request{};
  request.hwndOwner = this;
  request.lpstrTitle = u"Insert Link";
  request.lpstrFilter = u"All Files (*.*)|*.*|";
  request.lpstrFile = file;
  request.nMaxFile = 260;
  request.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!CommonGetOpenFileName(&request) || !file[0]) return;
  m_link = file;
  UpdateData(FALSE);
}

bool ShowLinkPropsDlg(CString& link, CString& title, bool titleFixed) {
  title = TitleOnOneLine(title);
  link = LinkOnOneLine(link);
  CLinkPropsDlg dialog(link, titleFixed ? CString() : title, titleFixed);
  if (dialog.DoModal() != IDOK) return false;
  link = dialog.m_link;
  if (!titleFixed) title = dialog.m_title;
  return true;
}
