#include "charts/formats/CMoneyFmt.h"

#include <algorithm>

#include "VLZtxx/records/CMoneyStyle.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {
enum : LONG { kFlagsId = 0x82, kPositiveId = 0x62, kSymbolId = 0x73, kLeadingZeroId = 0x92 };
constexpr LONG kStoredSymbol = CMoneyFmt::kSymbolLength - 1;
}  // namespace

CMoneyFmt::CMoneyFmt(CDataUnknown* owner, LONG key) : CDataCached(owner, key) { m_fields.decimals = 2; }

bool CMoneyFmt::GetValue(XVariant& value) {
  XProperty* property = PropertyOf(value);
  auto* style = XCast<CMoneyStyle>(property);
  if (!style) return false;
  const LONG asked = style->members;
  m_fields.Fill(*style, asked);
  if (asked & CMoneyStyle::M_POSITIVE_ORDER) style->positiveOrder = m_positive;
  if (asked & CMoneyStyle::M_CURRENCY_SYMBOL) std::copy(std::begin(m_symbol), std::end(m_symbol), style->currencySymbol);
  style->members = asked & kServed;
  property->AllMembers = kServed;
  return true;
}

void CMoneyFmt::SetValue(const XVariant& value) {
  auto* style = XCast<CMoneyStyle>(PropertyOf(value));
  if (!style || (style->members & kServed) != kServed) return Refuse();
  m_fields.Take(*style);
  m_positive = style->positiveOrder;
  std::copy(std::begin(style->currencySymbol), std::end(style->currencySymbol), m_symbol);
  m_symbol[kSymbolLength - 1] = 0;
}

bool CMoneyFmt::MatchesProp(XProperty* property) {
  auto* style = XCast<CMoneyStyle>(property);
  return style && m_fields.Matches(*style) && style->positiveOrder == m_positive &&
         std::equal(std::begin(m_symbol), std::end(m_symbol), style->currencySymbol);
}

void CMoneyFmt::WriteValues(XAction* writer) {
  m_fields.WriteHead(writer, kFlagsId);
  m_fields.WriteNegative(writer);
  writer->VisitValue(kPositiveId, &m_positive, 0);
  writer->VisitValue(kSymbolId, m_symbol, kStoredSymbol);
  m_fields.WriteLeadingZero(writer, kLeadingZeroId, TargetVersion(writer));
}

void CMoneyFmt::ReadValue(LONG valueId, const void* data, LONG length) {
  if (m_fields.ReadHead(valueId, data, length, kFlagsId)) return;
  switch (valueId) {
    case kPositiveId: ReadStored(data, m_positive); break;
    case kSymbolId: CNumberFields::ReadText(m_symbol, data, length); break;
    case kLeadingZeroId: ReadStored(data, m_fields.leadingZero); break;
    default: break;
  }
}

}  // namespace vlx
