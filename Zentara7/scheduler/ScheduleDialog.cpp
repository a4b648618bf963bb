#include "scheduler/ScheduleDialog.h"

#include <cstdio>
#include <iterator>

#include "platform/Process.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "scheduler/SchedulerStrings.h"
#include "scheduler/ServiceManager.h"

namespace {

using S = CScheduleDialog;

constexpr DWORD kScheduleStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kScheduleEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kScheduleCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

constexpr DLGITEMTEMPLATE kScheduleItems[] = {
    {EDlgItemKind::Text, -1, u"&Run:", 7, 9, 60, 8, 0},
    {EDlgItemKind::ComboBox, S::IDC_KIND, u"", 70, 7, 150, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"&Time (HH:MM):", 7, 27, 60, 8, 0},
    {EDlgItemKind::Edit, S::IDC_TIME, u"", 70, 25, 50, 14, kScheduleEdit},
    {EDlgItemKind::Text, -1, u"D&ate (YYYY-MM-DD):", 7, 45, 62, 8, 0},
    {EDlgItemKind::Edit, S::IDC_DATE, u"", 70, 43, 70, 14, kScheduleEdit},
    {EDlgItemKind::Button, S::IDC_FIRST_DAY, u"Mon", 7, 63, 30, 10, kScheduleCheck},
    {EDlgItemKind::Button, S::IDC_FIRST_DAY + 1, u"Tue", 38, 63, 30, 10, kScheduleCheck},
    {EDlgItemKind::Button, S::IDC_FIRST_DAY + 2, u"Wed", 69, 63, 30, 10, kScheduleCheck},
    {EDlgItemKind::Button, S::IDC_FIRST_DAY + 3, u"Thu", 100, 63, 30, 10, kScheduleCheck},
    {EDlgItemKind::Button, S::IDC_FIRST_DAY + 4, u"Fri", 131, 63, 30, 10, kScheduleCheck},
    {EDlgItemKind::Button, S::IDC_FIRST_DAY + 5, u"Sat", 162, 63, 30, 10, kScheduleCheck},
    {EDlgItemKind::Button, S::IDC_FIRST_DAY + 6, u"Sun", 193, 63, 30, 10, kScheduleCheck},
    {EDlgItemKind::Text, -1, u"Day of the &month:", 7, 81, 62, 8, 0},
    {EDlgItemKind::Edit, S::IDC_MONTH_DAY, u"", 70, 79, 30, 14, kScheduleEdit},
    {EDlgItemKind::Text, -1, u"&Calendar expression:", 7, 99, 62, 8, 0},
    {EDlgItemKind::Edit, S::IDC_EXPRESSION, u"", 70, 97, 150, 14, kScheduleEdit},
    {EDlgItemKind::Text, S::IDC_LINGER, u"", 7, 117, 213, 18, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 116, 140, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 170, 140, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kScheduleTemplate = {S::IDD, u"Schedule", kScheduleStyle, 227, 161, u"MS Shell Dlg", 8,
                                           kScheduleItems, std::size(kScheduleItems)};

constexpr const char16_t* kScheduleKinds[] = {u"Once", u"Daily", u"Weekly", u"Monthly", u"At log-on",
                                              u"Calendar expression"};

// "HH:MM", "YYYY-MM-DD" or a day number, with the parts in their ranges.
bool ReadClock(const CString& text, int& hour, int& minute) {
  char tail = 0;
  return std::sscanf(ToUtf8(text.str()).c_str(), "%2d:%2d%c", &hour, &minute, &tail) == 2 && hour >= 0 && hour < 24 &&
         minute >= 0 && minute < 60;
}

bool ReadDate(const CString& text, int& year, int& month, int& day) {
  char tail = 0;
  return std::sscanf(ToUtf8(text.str()).c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) == 3 && year >= 1970 &&
         month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

bool ReadDay(const CString& text, int& day) {
  char tail = 0;
  return std::sscanf(ToUtf8(text.str()).c_str(), "%2d%c", &day, &tail) == 1 && day >= 1 && day <= 31;
}

}  // namespace

BEGIN_MESSAGE_MAP(CScheduleDialog, CHelpDlg)
ON_CBN_SELCHANGE(CScheduleDialog::IDC_KIND, OnKindChanged)
END_MESSAGE_MAP()

CScheduleDialog::CScheduleDialog(CAutoTask& task, CWnd* parent) : CHelpDlg(kScheduleTemplate, parent), m_task(task) {}

bool CScheduleDialog::IsCalendarExpression(const std::string& expression) {
  return !expression.empty() && RunSystemProgram({"systemd-analyze", "calendar", expression}, nullptr, 4096) == 0;
}

BOOL CScheduleDialog::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  SetWindowText(SchedulerString(IDS_SCHEDULE_CAPTION));
  auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
  for (const char16_t* kind : kScheduleKinds) kinds->AddString(kind);
  ShowTrigger(m_task.Triggers().empty() ? CTaskTrigger() : m_task.Triggers().front());
  if (!CUserServiceManager::IsLingering()) GetDlgItem(IDC_LINGER)->SetWindowText(SchedulerString(IDS_LINGER_OFF));
  return TRUE;
}

void CScheduleDialog::ShowTrigger(const CTaskTrigger& trigger) {
  static_cast<CComboBox*>(GetDlgItem(IDC_KIND))->SetCurSel(int(trigger.kind));
  GetDlgItem(IDC_TIME)->SetWindowText(FromUtf8(trigger.ClockText()));
  GetDlgItem(IDC_DATE)->SetWindowText(FromUtf8(trigger.DateText()));
  for (int day = 0; day < 7; ++day)
    static_cast<CButton*>(GetDlgItem(IDC_FIRST_DAY + day))->SetCheck((trigger.weekDays >> day) & 1);
  GetDlgItem(IDC_MONTH_DAY)->SetWindowText(FromUtf8(std::to_string(trigger.monthDay)));
  GetDlgItem(IDC_EXPRESSION)->SetWindowText(FromUtf8(trigger.expression));
  OnKindChanged();
}

void CScheduleDialog::OnKindChanged() {
  const int kind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND))->GetCurSel();
  const auto enable = [this](int id, bool on) { GetDlgItem(id)->EnableWindow(on); };
  enable(IDC_TIME, kind != CTaskTrigger::AtLogOn && kind != CTaskTrigger::Calendar);
  enable(IDC_DATE, kind == CTaskTrigger::Once);
  for (int day = 0; day < 7; ++day) enable(IDC_FIRST_DAY + day, kind == CTaskTrigger::Weekly);
  enable(IDC_MONTH_DAY, kind == CTaskTrigger::Monthly);
  enable(IDC_EXPRESSION, kind == CTaskTrigger::Calendar);
}

CString CScheduleDialog::Text(int id) const {
  CString text = GetDlgItem(id)->GetWindowText();
  text.Trim();
  return text;
}

bool CScheduleDialog::ReadTrigger(CTaskTrigger& trigger, CString& reason) {
  trigger = CTaskTrigger();
  trigger.kind = CTaskTrigger::EKind(static_cast<CComboBox*>(GetDlgItem(IDC_KIND))->GetCurSel());
  bool valid = true;
  switch (trigger.kind) {
    case CTaskTrigger::Once:
      valid = ReadClock(Text(IDC_TIME), trigger.hour, trigger.minute) &&
              ReadDate(Text(IDC_DATE), trigger.year, trigger.month, trigger.day);
      break;
    case CTaskTrigger::Daily: valid = ReadClock(Text(IDC_TIME), trigger.hour, trigger.minute); break;
    case CTaskTrigger::Weekly:
      trigger.weekDays = 0;
      for (int day = 0; day < 7; ++day)
        if (static_cast<CButton*>(GetDlgItem(IDC_FIRST_DAY + day))->GetCheck()) trigger.weekDays |= 1u << day;
      valid = trigger.weekDays != 0 && ReadClock(Text(IDC_TIME), trigger.hour, trigger.minute);
      break;
    case CTaskTrigger::Monthly:
      valid = ReadDay(Text(IDC_MONTH_DAY), trigger.monthDay) && ReadClock(Text(IDC_TIME), trigger.hour, trigger.minute);
      break;
    case CTaskTrigger::AtLogOn: return true;
    case CTaskTrigger::Calendar: trigger.expression = ToUtf8(Text(IDC_EXPRESSION).str()); break;
    default: return false;
  }
  // What the plain kinds make is checked by the same parser as an expression.
  const std::string value = trigger.CalendarValue();
  if (valid && IsCalendarExpression(value)) return true;
  reason = SchedulerString(IDS_BAD_CALENDAR, {FromUtf8(value)});
  return false;
}

void CScheduleDialog::OnOK() {
  CTaskTrigger trigger;
  CString reason;
  if (!ReadTrigger(trigger, reason)) {
    AfxShowMessageBox(this, reason, nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  if (m_task.Triggers().empty()) m_task.Triggers().push_back(trigger);
  else m_task.Triggers().front() = trigger;
  CHelpDlg::OnOK();
}
