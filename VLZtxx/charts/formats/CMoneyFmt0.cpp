#include "charts/formats/CMoneyFmt0.h"

#include "charts/formats/LocaleCodes.h"

namespace vlx {

CMoneyFmt0::CMoneyFmt0(CDataUnknown* owner, XIFHolder* holder) : CMoneyFmt(owner, 0) {
  XLocaleInfo* info = locale::Of(holder);
  m_fields.grouping = static_cast<int16_t>(locale::Integer(info, locale::kMoneyGrouping, 3));
  CNumberFields::LocaleSeparator(m_fields.thousand, info, locale::kMoneyThousand);
  m_fields.decimals = static_cast<int16_t>(locale::Integer(info, locale::kCurrencyDigits, 2));
  CNumberFields::LocaleSeparator(m_fields.decimal, info, locale::kMoneyDecimal);
  m_fields.flags = 0;
  m_fields.negative = static_cast<int16_t>(locale::Integer(info, locale::kNegativeCurrency, 2));
  m_positive = static_cast<int16_t>(locale::Integer(info, locale::kPositiveCurrency, 0));
  std::u16string symbol;
  if (locale::Text(info, locale::kCurrency, symbol))
    SetFixedText(m_symbol, std::u16string_view(symbol).substr(0, kLocaleSymbol));
  m_fields.leadingZero = locale::Integer(info, locale::kLeadingZero, 1) != 0 ? -1 : 0;
}

}  // namespace vlx
