#pragma once
// Zoom percentages and font sizes as the user types or picks them: parsing, range checks with
// their messages, and the lists of preset values.
#include "platform/CString.h"
#include "platform/Types.h"

class CComboBox;
class CListBox;

class CScaleHolder {
public:
  // -2 fits the chart's width, -1 the whole chart into the window.
  static constexpr int m_stScalesArray[] = {400, 200, 150, 100, 75, 50, 25, 10};
  static constexpr int m_stSpecialScalesArray[] = {-2, -1};
  static constexpr int GetScalesSize() { return 8; }
  static constexpr int GetSpecialScalesSize() { return 2; }

  static CString ScaleToStr(int scale);
  static int ToPercent(float factor) { return int(factor * 100 + 0.5f); }

  // False, keeping the scale, outside [minimum, maximum].
  bool SetScale(int scale);
  bool SetScale(float factor) { return SetScale(ToPercent(factor)); }
  void SetMinScale(int scale) { m_iMinScale = scale; }
  void SetMinScale(float factor) { m_iMinScale = ToPercent(factor); }
  void SetMaxScale(int scale) { m_iMaxScale = scale; }
  void SetMaxScale(float factor) { m_iMaxScale = ToPercent(factor); }
  int GetScale() const { return m_iScale; }
  int GetMinScale() const { return m_iMinScale; }
  int GetMaxScale() const { return m_iMaxScale; }

  // "75", "75 %" or " 75% ": a whole number above 0, a percent sign only at its end; no range
  // check. Failures show 12057 when asked.
  static bool StrToScale(const CString& text, int& out, bool showErrors);
  // Within [minimum, maximum]; otherwise 12058 with the two when asked.
  bool VerifyScale(int scale, bool showErrors) const;
  static void ShowError(UINT stringId);
  static void ShowError(UINT stringId, int a, int b);
  static CString GetSpecialScaleDescription(int index);

private:
  friend class CScaleEdit;  // which sets a scale without the range check

  int m_iScale = -1;
  int m_iMinScale = 10;
  int m_iMaxScale = 400;
};

class CFontSizeHolder {
public:
  static constexpr int kMinSize = 1, kMaxSize = 1638;

  // A whole number from 1 to 1638, blanks around it ignored; 12057 or 12058 when asked.
  static bool StrToSize(const CString& text, int& out, bool showErrors);
  // 8 to 12, 14 to 28 in steps of 2, 36, 48 and 72, with the size as item data; the combo box
  // takes at most four typed characters.
  static void FillListBox(CListBox& list);
  static void FillComboBox(CComboBox& combo);

  int m_iSize = -1;
};
