#pragma once
// The money format of money and percentage fields (kind XP_MONEY).
#include <string_view>

#include "VLZtxx/records/CStyleRecord.h"
#include "platform/FixedText.h"

class CMoneyStyle : public vlx::CStyleRecord<CMoneyStyle, 0x1FF> {
public:
  enum EMember : LONG {
    M_GROUPING = 0x1,
    M_THOUSAND_SEP = 0x2,
    M_NUM_DIGITS = 0x4,
    M_DECIMAL_SEP = 0x8,
    M_NO_LEADING_ZERO = 0x10,
    M_TRAILING_ZEROS = 0x20,
    M_NEGATIVE_ORDER = 0x40,
    M_POSITIVE_ORDER = 0x80,
    M_CURRENCY_SYMBOL = 0x100,
  };

  int16_t grouping = 0;  // digits per group: 0 to 9, or 32 for three then two
  WCHAR thousandSep[4] = {};
  int16_t numDigits = 0;
  WCHAR decimalSep[4] = {};
  int16_t trailingZeros = 0;  // 0 keep, 1 keep one digit, 2 strip with the separator
  int16_t negativeOrder = 0;
  int16_t positiveOrder = 0;
  WCHAR currencySymbol[7] = {};
  int16_t noLeadingZero = 0;  // 0: a zero before the separator of numbers below one; -1: none

  explicit CMoneyStyle(LONG requested = 0) : CStyleRecord(requested) {}

  // Every change of a text buffer goes through these, so it is zero after the terminator.
  void SetThousandSep(std::u16string_view text) { SetFixedText(thousandSep, text); }
  void SetDecimalSep(std::u16string_view text) { SetFixedText(decimalSep, text); }
  void SetCurrencySymbol(std::u16string_view text) { SetFixedText(currencySymbol, text); }

  static std::span<const vlx::CFieldRule<CMoneyStyle>> Fields();
};
