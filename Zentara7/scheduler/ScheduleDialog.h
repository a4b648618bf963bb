#pragma once
// When a task runs, in place of the system's task sheet: once, daily, weekly on some days,
// monthly on a day, at log-on, or a calendar expression that systemd's own parser must take.
// The dialog edits the task's first trigger (a new one when it has none) and keeps the others.
// It says when the user's timers stop while the user is logged out (lingering off).
#include "ZTViewCtrl/HelpDlg.h"
#include "scheduler/AutoTask.h"

class CScheduleDialog : public CHelpDlg {
public:
  static constexpr UINT IDD = 30735;
  static constexpr int IDC_KIND = 30736, IDC_TIME = 30737, IDC_DATE = 30738, IDC_FIRST_DAY = 30740,
                       IDC_MONTH_DAY = 30747, IDC_EXPRESSION = 30748, IDC_LINGER = 30749;

  CScheduleDialog(CAutoTask& task, CWnd* parent);

  // The trigger the controls describe; false, with the reason, for one that cannot be.
  bool ReadTrigger(CTaskTrigger& trigger, CString& reason);
  // Whether systemd's own parser takes the calendar expression.
  static bool IsCalendarExpression(const std::string& expression);

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnKindChanged();
  DECLARE_MESSAGE_MAP()

private:
  void ShowTrigger(const CTaskTrigger& trigger);
  CString Text(int id) const;

  CAutoTask& m_task;
};
