#include "platform/ui/grid/GridCurrencyEdit.h"

HWND CGXCurrencyEdit::CreateEditWindow(HWND parent, const CGXStyle& style) {
  const CString& separators = style.GetUserAttribute(GX_IDS_UA_CURRENCYSEP);
  m_thousands = separators.GetLength() > 0 ? separators[0] : u',';
  m_decimal = separators.GetLength() > 1 ? separators[1] : u'.';
  return CGXEditControl::CreateEditWindow(parent, style);
}

BOOL CGXCurrencyEdit::ValidateString(const CString& text) {
  bool decimal = false, digits = false, minus = false;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') digits = true;
    else if (c == m_decimal && !decimal) decimal = true;
    else if (c == u'-' && !digits && !decimal && !minus) minus = true;
    else if (c != m_thousands && c != u' ') return FALSE;
  }
  return TRUE;
}
