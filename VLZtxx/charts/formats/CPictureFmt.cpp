#include "charts/formats/CPictureFmt.h"

#include <cmath>

#include "VLZtxx/records/CZtImageStyle.h"
#include "vlx/XCast.h"

namespace vlx {

namespace {
enum : LONG { kFlagsId = 0x12, kSizeId = 0x29, kRectId = 0x39 };
enum : uint16_t { kAlignMask = 0xFF, kAspectFree = 0x100, kModeMask = 0x600, kByRect = 0x400, kBySize = 0x200, kByBoth = 0x600 };
constexpr uint16_t kModeBits[3] = {kByRect, kBySize, kByBoth};
constexpr double kFullSize = 100.0;
constexpr double kSizedRect[4] = {0.0, 0.0, 20.0 / 72.0, 25.0 / 72.0};

bool sameRect(const double (&a)[4], const CDoubleRect& b) {
  return IsNearlyEqual(a[0], b.left) && IsNearlyEqual(a[1], b.top) && IsNearlyEqual(a[2], b.right) &&
         IsNearlyEqual(a[3], b.bottom);
}
}  // namespace

int32_t CPictureFmt::mode() const {
  switch (m_flags & kModeMask) {
    case kByRect: return 0;
    case kBySize: return 1;
    case kByBoth: return 2;
    default: return -1;
  }
}

bool CPictureFmt::GetValue(XVariant& value) {
  XProperty* property = PropertyOf(value);
  auto* style = XCast<CZtImageStyle>(property);
  if (!style) return false;
  const LONG asked = style->members;
  style->members &= 0xF0;
  if (asked & CZtImageStyle::M_SIZE) {
    if (mode() >= 0) style->sizeMode = mode();
    style->scale = {m_size[0], m_size[1]};
    style->rect = CDoubleRect{m_rect[0], m_rect[1], m_rect[2], m_rect[3]};
  }
  if (asked & CZtImageStyle::M_KEEP_ASPECT_RATIO) style->keepAspectRatio = (m_flags & kAspectFree) ? 0 : 1;
  if (asked & CZtImageStyle::M_ALIGN) style->align = static_cast<BYTE>(m_flags & kAlignMask);
  style->members |= asked & kServed;
  property->AllMembers |= kServed;
  return true;
}

// A placement never refuses: without all its fields it keeps what it has.
void CPictureFmt::SetValue(const XVariant& value) {
  auto* style = XCast<CZtImageStyle>(PropertyOf(value));
  if (!style || (style->members & kServed) != kServed) return;
  m_flags &= ~kModeMask;
  const double rect[4] = {style->rect.left, style->rect.top, style->rect.right, style->rect.bottom};
  if (style->sizeMode >= 0 && style->sizeMode <= 2) {
    m_flags |= kModeBits[style->sizeMode];
    const bool bySize = style->sizeMode != 0;
    m_size[0] = bySize ? style->scale.first : kFullSize;
    m_size[1] = bySize ? style->scale.second : kFullSize;
    std::copy(std::begin(rect), std::end(rect), m_rect);
    if (style->sizeMode == 1) std::copy(std::begin(kSizedRect), std::end(kSizedRect), m_rect);
  }
  m_flags = static_cast<uint16_t>((m_flags & kModeMask) | (style->keepAspectRatio ? 0 : kAspectFree) | style->align);
}

bool CPictureFmt::MatchesProp(XProperty* property) {
  auto* style = XCast<CZtImageStyle>(property);
  if (!style || style->sizeMode < 0 || style->sizeMode > 2 || style->sizeMode != mode()) return false;
  if ((style->keepAspectRatio != 0) == ((m_flags & kAspectFree) != 0)) return false;
  if (style->align != (m_flags & kAlignMask)) return false;
  const bool sizes = IsNearlyEqualPair({m_size[0], m_size[1]}, style->scale);
  const bool rects = sameRect(m_rect, style->rect);
  return style->sizeMode == 0 ? rects : style->sizeMode == 1 ? sizes : sizes && rects;
}

void CPictureFmt::WriteValues(XAction* writer) {
  if (TargetVersion(writer) >= kCurrentVersion) {
    writer->VisitValue(kFlagsId, &m_flags, 0);
    writer->VisitValue(kSizeId, m_size, 2);
    writer->VisitValue(kRectId, m_rect, 4);
    return;
  }
  // Older files know no rectangle: they keep the mode-1 size or the rectangle's extent.
  const uint16_t flags = m_flags & 0x3FF;
  const bool bySize = (m_flags & kModeMask) == kBySize;
  const double extent[2] = {bySize ? m_size[0] : m_rect[2] - m_rect[0], bySize ? m_size[1] : m_rect[3] - m_rect[1]};
  writer->VisitValue(kFlagsId, &flags, 0);
  writer->VisitValue(kSizeId, extent, 2);
}

void CPictureFmt::ReadValue(LONG valueId, const void* data, LONG length) {
  if (valueId == kFlagsId) {
    if (ReadStored(data, m_flags) && !(m_flags & kModeMask) && ProjectLoading()) m_flags |= kByRect;
  } else if (valueId == kSizeId && data && length >= 2) {
    double pair[2];
    std::memcpy(pair, data, sizeof pair);
    m_size[0] = std::fabs(pair[0]);
    m_size[1] = std::fabs(pair[1]);
    m_rect[0] = m_rect[1] = 0.0;
    m_rect[2] = m_size[0];
    m_rect[3] = m_size[1];
  } else if (valueId == kRectId && data && length >= 4) {
    std::memcpy(m_rect, data, sizeof m_rect);
  }
}

}  // namespace vlx
