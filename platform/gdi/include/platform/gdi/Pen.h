#pragma once
// A GDI+ pen. Width 0 draws one device pixel wide whatever the transform. Compound arrays and
// custom caps are drawn by the Graphics front-end as separate strokes and figures, so drawing
// devices see only plain pens.
#include <memory>
#include <vector>

#include "platform/gdi/Brush.h"
#include "platform/gdi/CustomLineCap.h"

namespace Gdiplus {

class Pen {
public:
  Pen(const Color& color, REAL width = 1.0f) : m_color(color), m_width(width) {}
  Pen(const Brush* brush, REAL width = 1.0f);
  Pen(const Pen& other);
  Pen& operator=(const Pen& other);
  ~Pen();
  Pen* Clone() const { return new Pen(*this); }

  Status SetColor(const Color& color) { m_color = color; m_brush.reset(); return Ok; }
  Status GetColor(Color* color) const { if (!color) return InvalidParameter; *color = m_color; return Ok; }
  Status SetWidth(REAL width) { m_width = width; return Ok; }
  REAL GetWidth() const { return m_width; }
  Status SetDashStyle(DashStyle style);
  DashStyle GetDashStyle() const { return m_dashStyle; }
  // Lengths in multiples of the pen width, alternately dash and gap.
  Status SetDashPattern(const REAL* pattern, int count);
  int GetDashPatternCount() const { return int(m_dashPattern.size()); }
  const std::vector<REAL>& DashPattern() const { return m_dashPattern; }
  Status SetDashOffset(REAL offset) { m_dashOffset = offset; return Ok; }
  REAL GetDashOffset() const { return m_dashOffset; }
  Status SetDashCap(DashCap cap) { m_dashCap = cap; return Ok; }
  DashCap GetDashCap() const { return m_dashCap; }
  Status SetLineJoin(LineJoin join) { m_join = join; return Ok; }
  LineJoin GetLineJoin() const { return m_join; }
  Status SetMiterLimit(REAL limit) { m_miterLimit = limit; return Ok; }
  REAL GetMiterLimit() const { return m_miterLimit; }
  Status SetStartCap(LineCap cap) { m_startCap = cap; return Ok; }
  Status SetEndCap(LineCap cap) { m_endCap = cap; return Ok; }
  Status SetLineCap(LineCap start, LineCap end, DashCap dash) { m_startCap = start; m_endCap = end; m_dashCap = dash; return Ok; }
  LineCap GetStartCap() const { return m_startCap; }
  LineCap GetEndCap() const { return m_endCap; }
  Status SetCustomStartCap(const CustomLineCap* cap);
  Status SetCustomEndCap(const CustomLineCap* cap);
  const CustomLineCap* CustomStartCap() const { return m_customStart.get(); }
  const CustomLineCap* CustomEndCap() const { return m_customEnd.get(); }
  // Increasing fractions of the width from 0 to 1, pairs of line start and end.
  Status SetCompoundArray(const REAL* values, int count);
  int GetCompoundArrayCount() const { return int(m_compound.size()); }
  const std::vector<REAL>& CompoundArray() const { return m_compound; }
  Status SetAlignment(PenAlignment alignment) { m_alignment = alignment; return Ok; }
  PenAlignment GetAlignment() const { return m_alignment; }
  // The brush a brush-made pen strokes with; null for a pen of one colour.
  const Brush* GetBrushRef() const { return m_brush.get(); }
  Status GetLastStatus() const { return Ok; }

  // The same pen without compound array and custom caps (what devices draw).
  Pen Plain() const;

private:
  Color m_color;
  REAL m_width;
  DashStyle m_dashStyle = DashStyleSolid;
  std::vector<REAL> m_dashPattern;
  REAL m_dashOffset = 0;
  DashCap m_dashCap = DashCapFlat;
  LineJoin m_join = LineJoinMiter;
  REAL m_miterLimit = 10.0f;
  LineCap m_startCap = LineCapFlat, m_endCap = LineCapFlat;
  std::unique_ptr<CustomLineCap> m_customStart, m_customEnd;
  std::vector<REAL> m_compound;
  PenAlignment m_alignment = PenAlignmentCenter;
  std::unique_ptr<Brush> m_brush;
};

}  // namespace Gdiplus
