#pragma once
// A number or money format as the locale service fills it in: fraction digits, leading zero,
// grouping, separators, sign and symbol orders. Members a style leaves unset are the locale's.
#include <string>
#include <string_view>

#include "vlx/XLocaleInfo.h"

class CAmountStyle;
class CMoneyStyle;

class CLocaleNumberFormat {
public:
  // A null style gives the locale's own format.
  static CLocaleNumberFormat ForAmount(XLocaleInfo& locale, const CAmountStyle* style);
  static CLocaleNumberFormat ForMoney(XLocaleInfo& locale, const CMoneyStyle* style);

  // The text of a number printed as "-1234.5678" (sign, digits, "." and digits), rounded half away
  // from zero to the fraction digits. False, text untouched, when the number is not of that form or
  // a member is out of range (fraction digits 0 to 9, grouping 0 to 9 or 32, an order outside its
  // table, a separator longer than 3).
  bool Format(std::string_view number, std::u16string& text) const;

private:
  CLocaleNumberFormat() = default;
  std::u16string Grouped(std::string_view digits) const;
  std::u16string Signed(const std::u16string& body, bool negative) const;

  int m_digits = 2;
  bool m_leadingZero = true;
  int m_grouping = 3;
  std::u16string m_decimal = u".";
  std::u16string m_thousand = u",";
  std::u16string m_negativeSign = u"-";
  int m_negativeOrder = 1;
  bool m_money = false;
  int m_positiveOrder = 0;
  std::u16string m_symbol;
};
