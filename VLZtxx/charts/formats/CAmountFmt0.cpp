#include "charts/formats/CAmountFmt0.h"

#include "charts/formats/LocaleCodes.h"

namespace vlx {

CAmountFmt0::CAmountFmt0(CDataUnknown* owner, XIFHolder* holder) : CAmountFmt(owner, 0) {
  XLocaleInfo* info = locale::Of(holder);
  m_fields.grouping = static_cast<int16_t>(locale::Integer(info, locale::kGrouping, 3));
  CNumberFields::LocaleSeparator(m_fields.thousand, info, locale::kThousand);
  m_fields.decimals = 0;
  CNumberFields::LocaleSeparator(m_fields.decimal, info, locale::kDecimal);
  m_fields.flags = 0;
  m_fields.negative = static_cast<int16_t>(locale::Integer(info, locale::kNegativeNumber, 2));
  m_fields.leadingZero = locale::Integer(info, locale::kLeadingZero, 0) != 0 ? -1 : 0;
}

}  // namespace vlx
