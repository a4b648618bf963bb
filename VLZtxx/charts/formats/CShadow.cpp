#include "charts/formats/CShadow.h"

#include <cmath>

#include "VLZtxx/records/CShadowStyle.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {
enum : LONG { kStyleId = 0x10, kHiliteId = 0x44, kColorId = 0x34, kDxId = 0x58, kDyId = 0x68, kDirectionId = 0x20 };
constexpr uint32_t kNoHilite = 0xFFFFFF;
constexpr double kDefaultOffset = 1.0 / 18.0;
constexpr uint8_t kStyleCount = 10;
bool usesHilite(uint8_t style) { return style >= 5 && style <= 8; }
}  // namespace

void CShadow::reset() {
  m_direction = 0;
  m_color = 0;
  m_hilite = kNoHilite;
  m_dx = m_dy = kDefaultOffset;
}

bool CShadow::GetValue(XVariant& value) {
  XProperty* property = PropertyOf(value);
  auto* style = XCast<CShadowStyle>(property);
  if (!style) return false;
  const LONG asked = style->members;
  style->members = 0;
  if (asked & CShadowStyle::M_STYLE) style->style = EShadowStyle(m_style);
  if (asked & CShadowStyle::M_OFFSET_HORIZONTAL) style->offsetHorizontal = m_dx;
  if (asked & CShadowStyle::M_OFFSET_VERTICAL) style->offsetVertical = m_dy;
  if (asked & CShadowStyle::M_DIRECTION) style->direction = EShadowDir(m_direction);
  if (asked & CShadowStyle::M_SHADOW_COLOR) style->shadowColor = m_color;
  if (asked & CShadowStyle::M_HILITE_COLOR) style->hiliteColor = m_hilite;
  style->members = asked & kServed;
  property->AllMembers = kServed;
  return true;
}

void CShadow::SetValue(const XVariant& value) {
  auto* style = XCast<CShadowStyle>(PropertyOf(value));
  if (!style || (style->members & kServed) != kServed) return Refuse();
  m_style = static_cast<uint8_t>(style->style);
  reset();
  if (m_style == 0) return;
  m_dx = style->offsetHorizontal;
  m_dy = style->offsetVertical;
  m_color = style->shadowColor;
  m_direction = static_cast<uint8_t>(style->direction);
  if (usesHilite(m_style)) m_hilite = style->hiliteColor;
}

bool CShadow::MatchesProp(XProperty* property) {
  auto* style = XCast<CShadowStyle>(property);
  if (!style || static_cast<LONG>(style->style) != m_style || m_style >= kStyleCount) return false;
  if (m_style == 0) return true;
  if (static_cast<uint8_t>(style->direction) != m_direction) return false;
  if (usesHilite(m_style) && style->hiliteColor != m_hilite) return false;
  return style->shadowColor == m_color && IsNearlyEqual(style->offsetHorizontal, m_dx) &&
         IsNearlyEqual(style->offsetVertical, m_dy);
}

size_t CShadow::MatchHash() { return m_style == 0 ? MixHash(m_style) : MixHash(m_style, m_color); }

size_t CShadow::PropertyHash(XProperty* property) {
  auto* style = XCast<CShadowStyle>(property);
  if (!style) return 0;
  const auto kind = static_cast<uint8_t>(style->style);
  return kind == 0 ? MixHash(kind) : MixHash(kind, static_cast<uint32_t>(style->shadowColor));
}

void CShadow::WriteValues(XAction* writer) {
  writer->VisitValue(kStyleId, &m_style, 0);
  writer->VisitValue(kHiliteId, &m_hilite, 0);
  writer->VisitValue(kColorId, &m_color, 0);
  writer->VisitValue(kDxId, &m_dx, 0);
  writer->VisitValue(kDyId, &m_dy, 0);
  writer->VisitValue(kDirectionId, &m_direction, 0);
}

void CShadow::ReadValue(LONG valueId, const void* data, LONG) {
  switch (valueId) {
    case kStyleId:
      if (ReadStored(data, m_style)) reset();
      break;
    case kHiliteId: ReadStored(data, m_hilite); break;
    case kColorId: ReadStored(data, m_color); break;
    case kDxId:
      if (ReadStored(data, m_dx)) m_dx = std::fabs(m_dx);
      break;
    case kDyId:
      if (ReadStored(data, m_dy)) m_dy = std::fabs(m_dy);
      break;
    case kDirectionId: ReadStored(data, m_direction); break;
    default: break;
  }
}

}  // namespace vlx
