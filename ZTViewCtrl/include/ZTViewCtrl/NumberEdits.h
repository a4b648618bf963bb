#pragma once
// The number edits of the dialogs: a decimal number in a unit, checked keystroke by keystroke
// against the regional decimal separator, and a whole number within a range.
#include <memory>

#include "VLZtxx/NumberParsers.h"
#include "ZTViewCtrl/Unit.h"
#include "platform/ui/Controls.h"

class QKeyEvent;
class QObject;

class CDblEd : public CEdit {
public:
  CDblEd();
  ~CDblEd() override;
  // Binds the edit of the id; from then on its keystrokes are checked.
  BOOL SubclassDlgItem(int id, CWnd* dialog);

  void SetUnit(const CUnit& unit) { m_unit = unit; }
  const CUnit& getUnit() const { return m_unit; }
  // A simple edit takes any text.
  void setUseSimpleEdit(bool on) { m_bSimpleEdit = on; }
  // A date also takes "." and may be typed through texts that are no number.
  void setUseDateFormat(bool on) { m_bDateFormat = on; }
  // The text as a number; 0 when it reads as none.
  double GetValue();
  // With the unit's decimals, at most 8 digits, trailing zeros dropped.
  void SetValue(const double& value);
  // "." stands for the regional decimal separator.
  void SetText(CString text);
  // The label of the id reads the unit's short name in brackets.
  void setTxtUnit(CWnd* dialog, UINT id);
  // Whether a negative number may be typed.
  virtual bool IsEnableMinus() { return false; }

  // One key pressed in the edit; true when it was handled here. A character outside the digits,
  // the separator, "-", "/", a blank, backspace and the clipboard and undo keys is dropped with a
  // beep; an accepted one is applied, and the text before it comes back with a beep when the
  // result reads as no number (or a negative one).
  bool OnKey(QKeyEvent* key);

private:
  bool accepted(WCHAR c) const;
  // Completes a partly typed separator of several characters; false when the text reads as no
  // number or as a negative one that is not allowed.
  bool CheckStringValid(CString& text, int& selStart, int& selEnd);

  CUnit m_unit{0};
  CZTAmountParser m_parser;
  CString m_decimal;
  bool m_bSimpleEdit = false;
  bool m_bDateFormat = false;
  bool m_bInKey = false;
  std::unique_ptr<QObject> m_keys;
};

class CDigitalEdit : public CEdit {
public:
  explicit CDigitalEdit(int value = 1, int min = 1, int max = 100);
  BOOL SubclassDlgItem(int id, CWnd* dialog);

  void SetMinMax(int min, int max);
  // A format with two "%d", for the minimum and the maximum; the default is string 12608.
  void SetOutOfRangeErrorFormat(const WCHAR* format) { m_format = format ? format : u""; }
  // Shown and kept only within the range.
  void SetValue(int value);
  // The text as the value: a whole number of 0 or more within the range. Out of range it is clamped
  // into the range unless reported; reporting selects the text and shows why.
  bool Verify(bool report);
  // The value, when the text verifies.
  bool GetValue(int& value);
  void Up(int step);
  void Down(int step) { Up(-step); }

private:
  void reportRange();

  int m_iValue, m_iMin, m_iMax;
  CString m_format;
};
