#pragma once
// Chart geometry in the integer and float forms of GDI and GDI+. Rounding adds 0.5 and
// truncates, as the drawing code has always done.
#include "platform/gdi/GdiGeometry.h"
#include "platform/gdi/GdiplusTypes.h"
#include "vlx/ChartGeometry.h"

inline LONG RoundCoordinate(double v) { return LONG(v + 0.5); }
inline CPoint ToCPoint(const CDPoint& p) { return CPoint(RoundCoordinate(p.x), RoundCoordinate(p.y)); }
inline CRect ToCRect(const CDRect& r) {
  return CRect(RoundCoordinate(r.left), RoundCoordinate(r.top), RoundCoordinate(r.right), RoundCoordinate(r.bottom));
}
inline Gdiplus::RectF ToRectF(const CDRect& r) {
  return Gdiplus::RectF(float(r.left), float(r.top), float(r.Width()), float(r.Height()));
}
