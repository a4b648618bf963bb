#include "charts/formats/CAmountFmt.h"

#include "VLZtxx/records/CAmountStyle.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {
enum : LONG { kFlagsId = 0x62, kLeadingZeroId = 0x72 };
}

bool CAmountFmt::GetValue(XVariant& value) {
  XProperty* property = PropertyOf(value);
  auto* style = XCast<CAmountStyle>(property);
  if (!style) return false;
  const LONG asked = style->members;
  m_fields.Fill(*style, asked);
  style->members = asked & kServed;
  property->AllMembers = kServed;
  return true;
}

void CAmountFmt::SetValue(const XVariant& value) {
  auto* style = XCast<CAmountStyle>(PropertyOf(value));
  if (!style || (style->members & kServed) != kServed) return Refuse();
  m_fields.Take(*style);
}

bool CAmountFmt::MatchesProp(XProperty* property) {
  auto* style = XCast<CAmountStyle>(property);
  return style && m_fields.Matches(*style);
}

void CAmountFmt::WriteValues(XAction* writer) {
  m_fields.WriteHead(writer, kFlagsId);
  m_fields.WriteNegative(writer);
  m_fields.WriteLeadingZero(writer, kLeadingZeroId, TargetVersion(writer));
}

void CAmountFmt::ReadValue(LONG valueId, const void* data, LONG length) {
  if (m_fields.ReadHead(valueId, data, length, kFlagsId)) return;
  if (valueId == kLeadingZeroId) ReadStored(data, m_fields.leadingZero);
}

}  // namespace vlx
