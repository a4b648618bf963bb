#include "charts/formats/CBoxFmt.h"

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {
enum : LONG { kShapeId = 0x40, kBorderId = 0x14, kColorId = 0x24, kPenId = 0x34 };
constexpr LONG kFrameBits = 0x70;  // frame style, colour and pen of a picture style
constexpr uint8_t kRectangle = 1;
constexpr int32_t kNoPen = 5;
constexpr int32_t kSolidPen = 0x12000;
}  // namespace

bool CBoxFmt::GetValue(XVariant& value) {
  XProperty* property = PropertyOf(value);
  if (auto* picture = XCast<CZtImageStyle>(property)) {
    const LONG asked = picture->members;
    picture->members &= ~0x71;
    if (asked & CZtImageStyle::M_STYLE) picture->style = EBorderStyle(m_border);
    if (asked & CZtImageStyle::M_LINE_COLOR) picture->lineColor = m_borderColor;
    if (asked & CZtImageStyle::M_LINE_STYLE) picture->lineStyle = ELineStyle(m_pen);
    picture->members |= asked & kFrameBits;
    property->AllMembers = kFrameBits;
    return true;
  }
  auto* box = XCast<CBoxStyle>(property);
  if (!box) return false;
  const LONG asked = box->members;
  box->members &= ~kServed;
  if (asked & CBoxStyle::M_SHAPE) box->shape = EBoxShape(m_shape);
  if (asked & CBoxStyle::M_STYLE) box->style = EBorderStyle(m_border);
  if (asked & CBoxStyle::M_LINE_COLOR) box->lineColor = m_borderColor;
  if (asked & CBoxStyle::M_LINE_STYLE) box->lineStyle = ELineStyle(m_pen);
  box->members |= asked & kServed;
  property->AllMembers = (property->AllMembers & 0x02) | kServed;
  return true;
}

// A frame never refuses: what it cannot use it leaves as it was.
void CBoxFmt::SetValue(const XVariant& value) {
  XProperty* property = PropertyOf(value);
  if (auto* picture = XCast<CZtImageStyle>(property); picture && (picture->members & kFrameBits) == kFrameBits) {
    m_shape = kRectangle;
    m_border = static_cast<uint32_t>(picture->style);
    m_borderColor = picture->lineColor;
    m_pen = picture->lineStyle;
  }
  if (auto* box = XCast<CBoxStyle>(property); box && (box->members & kServed) == kServed) {
    m_shape = box->shape == 0 ? kRectangle : static_cast<uint8_t>(box->shape);
    m_border = static_cast<uint32_t>(box->style);
    m_borderColor = box->lineColor;
    m_pen = box->lineStyle == kNoPen ? kSolidPen : box->lineStyle;
  }
}

bool CBoxFmt::MatchesProp(XProperty* property) {
  if (auto* picture = XCast<CZtImageStyle>(property))
    return m_shape == kRectangle && static_cast<uint32_t>(picture->style) == m_border &&
           picture->lineColor == m_borderColor && picture->lineStyle == m_pen;
  auto* box = XCast<CBoxStyle>(property);
  return box && static_cast<uint8_t>(box->shape) == m_shape && static_cast<uint32_t>(box->style) == m_border &&
         box->lineColor == m_borderColor && box->lineStyle == m_pen;
}

size_t CBoxFmt::MatchHash() { return MixHash(m_shape, m_border, m_borderColor, m_pen); }

size_t CBoxFmt::PropertyHash(XProperty* property) {
  if (auto* picture = XCast<CZtImageStyle>(property))
    return MixHash(kRectangle, static_cast<uint32_t>(picture->style), static_cast<uint32_t>(picture->lineColor),
                   static_cast<int32_t>(picture->lineStyle));
  auto* box = XCast<CBoxStyle>(property);
  if (!box) return 0;
  return MixHash(static_cast<uint8_t>(box->shape), static_cast<uint32_t>(box->style),
                 static_cast<uint32_t>(box->lineColor), static_cast<int32_t>(box->lineStyle));
}

void CBoxFmt::WriteValues(XAction* writer) {
  writer->VisitValue(kShapeId, &m_shape, 0);
  writer->VisitValue(kBorderId, &m_border, 0);
  writer->VisitValue(kColorId, &m_borderColor, 0);
  writer->VisitValue(kPenId, &m_pen, 0);
}

void CBoxFmt::ReadValue(LONG valueId, const void* data, LONG) {
  switch (valueId) {
    case kShapeId:
      if (ReadStored(data, m_shape) && m_shape == 0 && ProjectLoading()) m_shape = kRectangle;
      break;
    case kBorderId: ReadStored(data, m_border); break;
    case kColorId: ReadStored(data, m_borderColor); break;
    case kPenId:
      if (ReadStored(data, m_pen) && m_pen == kNoPen && ProjectLoading()) m_pen = kSolidPen;
      break;
    default: break;
  }
}

}  // namespace vlx
