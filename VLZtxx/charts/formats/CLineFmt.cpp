#include "charts/formats/CLineFmt.h"

#include "VLZtxx/records/CLineStyle.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {
enum : LONG { kPenId = 0x14, kColorId = 0x24, kWidthId = 0x38, kDirectionId = 0x40 };
}

bool CLineFmt::GetValue(XVariant& value) {
  XProperty* property = PropertyOf(value);
  auto* style = XCast<CLineStyle>(property);
  if (!style) return false;
  const LONG asked = style->members;
  style->members &= ~kServed;
  if (asked & CLineStyle::M_STYLE) style->style = ELineStyle(m_pen);
  if (asked & CLineStyle::M_DIRECTION) style->direction = m_direction;
  if (asked & CLineStyle::M_COLOR) style->color = m_color;
  if (asked & CLineStyle::M_WIDTH) style->width = m_width;
  style->members |= asked & kServed;
  property->AllMembers = (property->AllMembers & 0x30) | kServed;
  return true;
}

void CLineFmt::SetValue(const XVariant& value) {
  auto* style = XCast<CLineStyle>(PropertyOf(value));
  if (!style || (style->members & kServed) != kServed) return Refuse();
  setPen(style->style);
  if (m_pen != kNoPen) {
    m_color = style->color;
    m_width = style->width;
  }
  m_direction = static_cast<uint8_t>(style->direction);
}

bool CLineFmt::MatchesProp(XProperty* property) {
  auto* style = XCast<CLineStyle>(property);
  if (!style || cleanPen(style->style) != m_pen || static_cast<uint8_t>(style->direction) != m_direction) return false;
  return m_pen == kNoPen || (style->color == m_color && IsNearlyEqual(style->width, m_width));
}

size_t CLineFmt::MatchHash() { return m_pen == kNoPen ? MixHash(m_pen, m_direction) : MixHash(m_pen, m_direction, m_color); }

size_t CLineFmt::PropertyHash(XProperty* property) {
  auto* style = XCast<CLineStyle>(property);
  if (!style) return 0;
  const int32_t pen = cleanPen(style->style);
  const auto direction = static_cast<uint8_t>(style->direction);
  return pen == kNoPen ? MixHash(pen, direction) : MixHash(pen, direction, static_cast<uint32_t>(style->color));
}

void CLineFmt::setPen(int32_t pen) {
  m_pen = cleanPen(pen);
  if (m_pen != kNoPen) return;
  m_color = 0;
  m_width = kHairWidth;
}

void CLineFmt::WriteValues(XAction* writer) {
  writer->VisitValue(kPenId, &m_pen, 0);
  if (m_pen != kNoPen) {
    writer->VisitValue(kColorId, &m_color, 0);
    writer->VisitValue(kWidthId, &m_width, 0);
  }
  writer->VisitValue(kDirectionId, &m_direction, 0);
}

void CLineFmt::ReadValue(LONG valueId, const void* data, LONG) {
  int32_t pen = 0;
  switch (valueId) {
    case kPenId:
      if (ReadStored(data, pen)) setPen(pen);
      break;
    case kColorId:
      if (m_pen != kNoPen) ReadStored(data, m_color);
      break;
    case kWidthId:
      if (m_pen != kNoPen) ReadStored(data, m_width);
      break;
    case kDirectionId: ReadStored(data, m_direction); break;
    default: break;
  }
}

}  // namespace vlx
