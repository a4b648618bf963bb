#include "platform/gdi/Pen.h"

namespace Gdiplus {

Pen::Pen(const Brush* brush, REAL width) : m_width(width) {
  if (!brush) return;
  m_brush.reset(brush->Clone());
}

Pen::Pen(const Pen& other) { *this = other; }

Pen& Pen::operator=(const Pen& other) {
  if (this == &other) return *this;
  m_color = other.m_color;
  m_width = other.m_width;
  m_dashStyle = other.m_dashStyle;
  m_dashPattern = other.m_dashPattern;
  m_dashOffset = other.m_dashOffset;
  m_dashCap = other.m_dashCap;
  m_join = other.m_join;
  m_miterLimit = other.m_miterLimit;
  m_startCap = other.m_startCap;
  m_endCap = other.m_endCap;
  m_customStart.reset(other.m_customStart ? other.m_customStart->Clone() : nullptr);
  m_customEnd.reset(other.m_customEnd ? other.m_customEnd->Clone() : nullptr);
  m_compound = other.m_compound;
  m_alignment = other.m_alignment;
  m_brush.reset(other.m_brush ? other.m_brush->Clone() : nullptr);
  return *this;
}

Pen::~Pen() = default;

// The GDI+ patterns, in pen widths.
Status Pen::SetDashStyle(DashStyle style) {
  m_dashStyle = style;
  switch (style) {
    case DashStyleDash: m_dashPattern = {3, 1}; break;
    case DashStyleDot: m_dashPattern = {1, 1}; break;
    case DashStyleDashDot: m_dashPattern = {3, 1, 1, 1}; break;
    case DashStyleDashDotDot: m_dashPattern = {3, 1, 1, 1, 1, 1}; break;
    case DashStyleCustom: break;
    default: m_dashPattern.clear(); break;
  }
  return Ok;
}

Status Pen::SetDashPattern(const REAL* pattern, int count) {
  if (!pattern || count <= 0 || count % 2 != 0) return InvalidParameter;
  for (int i = 0; i < count; ++i)
    if (!(pattern[i] > 0)) return InvalidParameter;
  m_dashPattern.assign(pattern, pattern + count);
  m_dashStyle = DashStyleCustom;
  return Ok;
}

Status Pen::SetCustomStartCap(const CustomLineCap* cap) {
  m_customStart.reset(cap ? cap->Clone() : nullptr);
  m_startCap = cap ? LineCapCustom : LineCapFlat;
  return Ok;
}

Status Pen::SetCustomEndCap(const CustomLineCap* cap) {
  m_customEnd.reset(cap ? cap->Clone() : nullptr);
  m_endCap = cap ? LineCapCustom : LineCapFlat;
  return Ok;
}

Status Pen::SetCompoundArray(const REAL* values, int count) {
  if (!values || count < 2 || count % 2 != 0) return InvalidParameter;
  for (int i = 0; i < count; ++i)
    if (values[i] < 0 || values[i] > 1 || (i > 0 && values[i] < values[i - 1])) return InvalidParameter;
  m_compound.assign(values, values + count);
  return Ok;
}

Pen Pen::Plain() const {
  Pen plain(*this);
  plain.m_compound.clear();
  plain.m_customStart.reset();
  plain.m_customEnd.reset();
  auto plainCap = [](LineCap cap) { return cap == LineCapRound || cap == LineCapSquare ? cap : LineCapFlat; };
  plain.m_startCap = plainCap(m_startCap);
  plain.m_endCap = plainCap(m_endCap);
  return plain;
}

}  // namespace Gdiplus
