#include "charts/formats/CArrowFmt.h"

#include "VLZtxx/records/CLineStyle.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {
enum : LONG { kPresentId = 0x20, kSizesId = 0x19 };
constexpr LONG kSizeCount = 3;
}

CArrowStyle* CArrowFmt::chosen(XProperty* property) {
  auto* style = XCast<CLineStyle>(property);
  if (!style) return nullptr;
  if (style->members & kStartArrow) return &style->startArrow;
  if (style->members & kEndArrow) return &style->endArrow;
  return nullptr;
}

void CArrowFmt::fill(CArrowStyle& arrow) const {
  arrow.arrowKind = m_present;
  arrow.height = m_sizes[0];
  arrow.length = m_sizes[1];
  arrow.offset = m_sizes[2];
}

bool CArrowFmt::GetValue(XVariant& value) {
  XProperty* property = PropertyOf(value);
  auto* style = XCast<CLineStyle>(property);
  if (!style) return false;
  const LONG asked = style->members & (kStartArrow | kEndArrow);
  if (asked & kStartArrow) fill(style->startArrow);
  if (asked & kEndArrow) fill(style->endArrow);
  style->members = (style->members & ~(kStartArrow | kEndArrow)) | asked;
  property->AllMembers = (property->AllMembers & 0x4F) | asked;
  return true;
}

void CArrowFmt::SetValue(const XVariant& value) {
  const CArrowStyle* arrow = chosen(PropertyOf(value));
  if (!arrow) return Refuse();
  m_present = arrow->arrowKind != 0;
  const double sizes[kSizeCount] = {arrow->height, arrow->length, arrow->offset};
  for (LONG i = 0; i < kSizeCount; ++i) m_sizes[i] = m_present ? sizes[i] : 0.0;
}

bool CArrowFmt::MatchesProp(XProperty* property) {
  const CArrowStyle* arrow = chosen(property);
  if (!arrow || (arrow->arrowKind != 0) != (m_present != 0)) return false;
  return !m_present || (IsNearlyEqual(arrow->height, m_sizes[0]) && IsNearlyEqual(arrow->length, m_sizes[1]) &&
                        IsNearlyEqual(arrow->offset, m_sizes[2]));
}

void CArrowFmt::WriteValues(XAction* writer) {
  writer->VisitValue(kPresentId, &m_present, 0);
  writer->VisitValue(kSizesId, m_sizes, kSizeCount);
}

void CArrowFmt::ReadValue(LONG valueId, const void* data, LONG length) {
  if (valueId == kPresentId && data) {
    m_present = *static_cast<const uint8_t*>(data) != 0;
    if (!m_present) m_sizes[0] = m_sizes[1] = m_sizes[2] = 0.0;
  } else if (valueId == kSizesId && data && m_present && length >= kSizeCount) {
    std::memcpy(m_sizes, data, sizeof m_sizes);
  }
}

}  // namespace vlx
