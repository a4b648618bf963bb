#pragma once
// A date picker that may hold no date (the Windows control's DTS_SHOWNONE form): a check box
// beside the date, the date shown only while the box is ticked.
#include "platform/ui/Wnd.h"

class QCheckBox;
class QDateEdit;

class CDateTimeCtrl : public CWnd {
public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // False, leaving the numbers, when the control holds no date.
  bool GetDate(int& year, int& month, int& day) const;
  // False, changing nothing, for a date the calendar does not have.
  bool SetDate(int year, int month, int day);
  void SetNoDate();
  QDateEdit* DateEdit() const { return m_date; }
  QCheckBox* HasDateBox() const { return m_hasDate; }

private:
  QCheckBox* m_hasDate = nullptr;
  QDateEdit* m_date = nullptr;
};
