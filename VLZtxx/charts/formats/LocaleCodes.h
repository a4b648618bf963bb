#pragma once
// The locale-information codes the default formats ask the locale service for (the Windows
// LOCALE_* numbering, which XLocaleInfo::LocaleInfo takes), and reading their texts.
#include <string>

#include "vlx/XLocaleInfo.h"

class XIFHolder;

namespace vlx::locale {

enum : LCTYPE {
  kMeasure = 0x0D,         // "0" metric, "1" U.S.
  kDecimal = 0x0E,
  kThousand = 0x0F,
  kGrouping = 0x10,
  kLeadingZero = 0x12,
  kCurrency = 0x14,
  kMoneyDecimal = 0x16,
  kMoneyThousand = 0x17,
  kMoneyGrouping = 0x18,
  kCurrencyDigits = 0x19,
  kPositiveCurrency = 0x1B,
  kNegativeCurrency = 0x1C,
  kPaperSize = 0x100A,
  kNegativeNumber = 0x1010,
};

// The host's locale service, or null.
XLocaleInfo* Of(XIFHolder* holder);
// The locale's text for the code; false (text empty) when it gives none.
bool Text(XLocaleInfo* locale, LCTYPE code, std::u16string& text);
// The leading integer of the locale's text, or the fallback when it gives none.
int Integer(XLocaleInfo* locale, LCTYPE code, int fallback);

}  // namespace vlx::locale
