#include "panels/directory/IdxAmountCtl.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "ZTViewCtrl/RegSettings.h"
#include "platform/ui/grid/GridCore.h"

CIdxAmountCtl::CIdxAmountCtl(CGXGridCore* grid) : CGXEditControl(grid, kId) {
  const CString& regional = CRegSettings::GetSingletonRegSettings().m_decimalSeparator;
  m_separator = regional.IsEmpty() ? u'.' : regional[0];
}

CString CIdxAmountCtl::setVal(double value, int decimals, const CString& separator) {
  CString text = RoundValue(value, decimals, 0);
  if (!separator.IsEmpty()) m_separator = separator[0];
  const WCHAR shown[] = {m_separator, 0};
  text.Replace(u".", shown);
  m_decimals = decimals;
  return text;
}

bool CIdxAmountCtl::isValidChar(WCHAR ch, int position, const CString& before) const {
  if (ch == u'\b') return true;
  const int separator = before.Find(m_separator);
  if (ch >= u'0' && ch <= u'9') return separator < 0 || position - separator <= m_decimals;
  if (ch == u'-') return position == 0 && before.Find(u'-') < 0 && !m_unsigned;
  if (ch == m_separator) return separator < 0;
  return false;
}

BOOL CIdxAmountCtl::ValidateString(const CString& text) {
  CString before;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (!isValidChar(text[i], i, before)) return FALSE;
    before += text[i];
  }
  return TRUE;
}

void CIdxAmountCtl::Init(ROWCOL row, ROWCOL col) {
  CGXEditControl::Init(row, col);
  const CGXStyle style = Grid()->ComposeStyleRowCol(row, col);
  m_unsigned = style.GetIncludeUserAttribute(kUnsignedAttribute);
  if (style.GetIncludeUserAttribute(kDecimalsAttribute))
    m_storingDecimals = std::atoi(ToUtf8(style.GetUserAttribute(kDecimalsAttribute).GetString()).c_str());
  if (const CString& separator = style.GetUserAttribute(kSeparatorAttribute); !separator.IsEmpty()) m_storingSeparator = separator[0];
}

CString CIdxAmountCtl::StoredText(const CString& typed) const {
  CString text = typed;
  const WCHAR stored[] = {m_storingSeparator, 0};
  text.Replace(stored, u".");
  const std::string digits = ToUtf8(text.Trim().GetString());
  double number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return RoundValue(number, m_storingDecimals, 0);
}
