#include "VLZtxx/records/CMoneyStyle.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CMoneyStyle>> CMoneyStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CMoneyStyle> kFields[] = {
      Field1<&CMoneyStyle::grouping>(M_GROUPING),
      Field1<&CMoneyStyle::thousandSep, field::Buffer>(M_THOUSAND_SEP),
      Field1<&CMoneyStyle::numDigits>(M_NUM_DIGITS),
      Field1<&CMoneyStyle::decimalSep, field::Buffer>(M_DECIMAL_SEP),
      Field1<&CMoneyStyle::trailingZeros>(M_TRAILING_ZEROS),
      Field1<&CMoneyStyle::negativeOrder>(M_NEGATIVE_ORDER),
      Field1<&CMoneyStyle::positiveOrder>(M_POSITIVE_ORDER),
      Field1<&CMoneyStyle::currencySymbol, field::Buffer>(M_CURRENCY_SYMBOL),
      Field1<&CMoneyStyle::noLeadingZero>(M_NO_LEADING_ZERO),
  };
  return kFields;
}

namespace {
using StoredCMoneyStyle =
    vlx::CStoredForm<&CMoneyStyle::members, &CMoneyStyle::grouping, &CMoneyStyle::thousandSep, &CMoneyStyle::numDigits,
                     &CMoneyStyle::decimalSep, &CMoneyStyle::trailingZeros, &CMoneyStyle::negativeOrder,
                     &CMoneyStyle::positiveOrder, &CMoneyStyle::currencySymbol, &CMoneyStyle::noLeadingZero>;
}  // namespace

size_t CMoneyStyle::StoredSize() { return StoredCMoneyStyle::kSize; }
void CMoneyStyle::WriteStored(CByteWriter& out) const { StoredCMoneyStyle::Write(out, *this); }
bool CMoneyStyle::ReadStored(const BYTE* data, size_t length) { return StoredCMoneyStyle::Read(data, length, *this); }
