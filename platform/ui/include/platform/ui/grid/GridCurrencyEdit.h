#pragma once
// A money cell: edited as a number whose separators the cell's style names. Typing takes only
// digits, the two separators, one leading minus sign and blanks.
#include "platform/ui/grid/GridControl.h"

enum : WORD {
  GX_IDS_CTRL_CURRENCY = 52545,
  // The cell's settings: the thousands then the decimal separator, two characters.
  GX_IDS_UA_CURRENCYSEP = 51045,
  // Four flags, '1' or '0': leading zero, fraction shown, and two the kit keeps.
  GX_IDS_UA_CURRENCYDEF = 51046,
  GX_IDS_UA_CURRENCYPOSFORMAT = 51047,
  GX_IDS_UA_CURRENCYNEGFORMAT = 51048,
  GX_IDS_UA_CURRENCYNUMDIGITS = 51049,
  GX_IDS_UA_CURRENCYNUMFRACT = 51050,
};

class CGXCurrencyEdit : public CGXEditControl {
public:
  CGXCurrencyEdit(CGXGridCore* grid, UINT id) : CGXEditControl(grid, id) {}
  const char* GetControlClass() const override { return "CGXCurrencyEdit"; }
  HWND CreateEditWindow(HWND parent, const CGXStyle& style) override;
  BOOL ValidateString(const CString& text) override;

private:
  // The separators of the cell being edited.
  char16_t m_thousands = u',', m_decimal = u'.';
};
