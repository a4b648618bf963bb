#pragma once
// "Insert Date": the user picks a date and time in one date-time control, whose day and weekday
// fields step within the month (31 January up is 1 January, 1 March down is 31 March).
#include <memory>

#include "ZTViewCtrl/LayoutDialogs.h"
#include "platform/OleDate.h"

class QDateTimeEdit;

// Field bits of the control's notices.
constexpr int DTF_DAY = 32, DTF_WEEKDAY = 64;
// Notice codes: a step up or down by one or by the value, a typed value (checked, or taken), the
// first and the last value; 10 and 11 are the control's own.
constexpr int DTN_STEP_UP = 1, DTN_STEP_DOWN = 2, DTN_STEP_UP_BY = 3, DTN_STEP_DOWN_BY = 4, DTN_CHECK_VALUE = 6,
              DTN_SET_VALUE = 7, DTN_FIRST = 8, DTN_LAST = 9;

class CZTDateTimeCtrl : public CWnd {
public:
  CZTDateTimeCtrl();
  ~CZTDateTimeCtrl() override;
  // The control in place of a dialog item (which it hides), with the item's place and id.
  BOOL CreateOver(CWnd* item);
  // The display format is Qt's date-time format; empty keeps the control's.
  void SetFormat(const CString& format);
  void SetDate(double date);
  double GetDate() const { return m_date; }
  bool IsModified() const { return m_modified; }
  void SetRange(double earliest, double latest);
  // Partial-date mode: only the fields in `setFields` (DTF_DAY, DTF_WEEKDAY) hold a value; the day
  // runs 1 to 31 and the weekday 1 (Sunday) to 7, whatever the month.
  void SetPartialDate(int setFields, int day, int weekday);
  bool IsPartial() const { return m_partial; }
  int SetFields() const { return m_setFields; }
  int PartialDay() const { return m_day; }
  int PartialWeekday() const { return m_weekday; }

  // Codes 10 and 11 are the control's own; the day and weekday fields go to ChangeDay, field
  // 16384 to nothing, and the other fields to the control's own handling (0 here).
  int OnNotify(int code, int field, int value);
  // Nonzero when the date changed.
  int ChangeDay(int code, int field, int value);

protected:
  using CWnd::OnNotify;

private:
  class CEdit;
  friend class CEdit;
  void Show();
  int ChangePartialDay(int code, int field, int value);

  double m_date = 0;
  bool m_partial = false;
  int m_setFields = 0, m_day = 0, m_weekday = 0;
  double m_earliest = -657434.0, m_latest = 2958465.99998843;  // the years 100 to 9999
  bool m_modified = false;
  QDateTimeEdit* m_edit = nullptr;
};

class CDateTimeDlg : public ETSLayoutDialog {
public:
  enum { IDD = 5247, IDC_DATE_PLACE = 5249 };
  CDateTimeDlg(const CString& format, double date);
  double GetDate() const { return m_date; }
  CZTDateTimeCtrl& Control() { return m_control; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  CString m_format;
  double m_date;
  CZTDateTimeCtrl m_control;
};

// Shows "Insert Date" without a parent; on OK the chosen date goes into `date`. The modal result.
int ShowDateTimeDlg(const CString& format, double& date);
