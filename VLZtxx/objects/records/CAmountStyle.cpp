#include "VLZtxx/records/CAmountStyle.h"

#include "objects/records/CStoredForm.h"

std::span<const vlx::CFieldRule<CAmountStyle>> CAmountStyle::Fields() {
  using namespace vlx;
  static constexpr CFieldRule<CAmountStyle> kFields[] = {
      Field1<&CAmountStyle::grouping>(M_GROUPING),
      Field1<&CAmountStyle::thousandSep, field::Buffer>(M_THOUSAND_SEP),
      Field1<&CAmountStyle::numDigits>(M_NUM_DIGITS),
      Field1<&CAmountStyle::decimalSep, field::Buffer>(M_DECIMAL_SEP),
      Field1<&CAmountStyle::trailingZeros>(M_TRAILING_ZEROS),
      Field1<&CAmountStyle::negativeOrder>(M_NEGATIVE_ORDER),
      Field1<&CAmountStyle::noLeadingZero>(M_NO_LEADING_ZERO),
  };
  return kFields;
}

namespace {
using StoredCAmountStyle =
    vlx::CStoredForm<&CAmountStyle::members, &CAmountStyle::grouping, &CAmountStyle::thousandSep,
                     &CAmountStyle::numDigits, &CAmountStyle::decimalSep, &CAmountStyle::trailingZeros,
                     &CAmountStyle::negativeOrder, &CAmountStyle::noLeadingZero>;
}  // namespace

size_t CAmountStyle::StoredSize() { return StoredCAmountStyle::kSize; }
void CAmountStyle::WriteStored(CByteWriter& out) const { StoredCAmountStyle::Write(out, *this); }
bool CAmountStyle::ReadStored(const BYTE* data, size_t length) { return StoredCAmountStyle::Read(data, length, *this); }
