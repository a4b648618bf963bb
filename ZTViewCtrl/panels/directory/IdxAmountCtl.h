#pragma once
// An amount cell for grids that edit numbers: typing admits digits, one decimal separator with
// at most the display decimals behind it, and a leading minus unless the cell forbids negative
// numbers. No grid of the system registers it yet; it is the library's amount cell for others.
#include "platform/ui/grid/GridControl.h"

class CIdxAmountCtl : public CGXEditControl {
public:
  static constexpr UINT kId = 12198;
  // The cell's attributes: the storing separator, negative numbers forbidden, the decimals.
  static constexpr WORD kSeparatorAttribute = 8, kUnsignedAttribute = 10, kDecimalsAttribute = 52572;

  explicit CIdxAmountCtl(CGXGridCore* grid);
  const char* GetControlClass() const override { return "CIdxAmountCtl"; }
  static UINT s_fnGetID() { return kId; }
  // The cell takes no negative numbers.
  static void s_fnSetUnSignVal(CGXStyle& style) { style.SetUserAttribute(kUnsignedAttribute, u"1"); }

  void setDecSep(WCHAR separator) { m_separator = separator; }
  // The value rounded to the decimals, shown with the separator (its first character, when given).
  CString setVal(double value, int decimals, const CString& separator);
  bool isValidChar(WCHAR ch, int position, const CString& before) const;
  BOOL ValidateString(const CString& text) override;
  // The storing decimals and separator come from the cell's style.
  void Init(ROWCOL row, ROWCOL col) override;
  // The typed text as the number it stores: the storing separator read as a point, rounded.
  CString StoredText(const CString& typed) const;

private:
  WCHAR m_separator;
  int m_decimals = 7;
  bool m_unsigned = false;
  WCHAR m_storingSeparator = u'.';
  int m_storingDecimals = 7;
};
