#include "charts/formats/CSpacingFmt.h"

#include "VLZtxx/records/CSpacingStyle.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {
constexpr LONG kIds[4] = {0x18, 0x28, 0x38, 0x48};

double* fieldsOf(CSpacingStyle& style, size_t i) {
  double* fields[4] = {&style.topSpacing, &style.bottomSpacing, &style.horizSpacing, &style.vertSpacing};
  return fields[i];
}
}  // namespace

bool CSpacingFmt::GetValue(XVariant& value) {
  XProperty* property = PropertyOf(value);
  auto* style = XCast<CSpacingStyle>(property);
  if (!style) return false;
  const LONG asked = style->members;
  style->members &= ~kServed;
  for (size_t i = 0; i < 4; ++i)
    if (asked & (1 << i)) *fieldsOf(*style, i) = m_spacing[i];
  style->members |= asked & kServed;
  property->AllMembers = (property->AllMembers & 0x10) | kServed;
  return true;
}

void CSpacingFmt::SetValue(const XVariant& value) {
  auto* style = XCast<CSpacingStyle>(PropertyOf(value));
  if (!style || (style->members & kServed) != kServed) return Refuse();
  for (size_t i = 0; i < 4; ++i) m_spacing[i] = *fieldsOf(*style, i);
}

bool CSpacingFmt::MatchesProp(XProperty* property) {
  auto* style = XCast<CSpacingStyle>(property);
  if (!style) return false;
  for (size_t i = 0; i < 4; ++i)
    if (!IsNearlyEqual(*fieldsOf(*style, i), m_spacing[i])) return false;
  return true;
}

void CSpacingFmt::WriteValues(XAction* writer) {
  for (size_t i = 0; i < 4; ++i) writer->VisitValue(kIds[i], &m_spacing[i], 0);
}

void CSpacingFmt::ReadValue(LONG valueId, const void* data, LONG) {
  for (size_t i = 0; i < 4; ++i)
    if (valueId == kIds[i]) ReadStored(data, m_spacing[i]);
}

}  // namespace vlx
