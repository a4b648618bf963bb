#pragma once
// The framework's integer point, size and rectangle over the GDI records.
#include <algorithm>

#include "platform/gdi/GdiTypes.h"

class CPoint : public POINT {
public:
  CPoint() = default;
  CPoint(LONG x_, LONG y_) { x = x_; y = y_; }
  CPoint(const POINT& p) : POINT(p) {}
  void Offset(LONG dx, LONG dy) { x += dx; y += dy; }
};

class CSize : public SIZE {
public:
  CSize() = default;
  CSize(LONG cx_, LONG cy_) { cx = cx_; cy = cy_; }
  CSize(const SIZE& s) : SIZE(s) {}
};

class CRect : public RECT {
public:
  CRect() = default;
  CRect(LONG l, LONG t, LONG r, LONG b) { left = l; top = t; right = r; bottom = b; }
  CRect(const RECT& r) : RECT(r) {}
  CRect(const POINT& topLeft, const POINT& bottomRight) : CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}
  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  bool PtInRect(const POINT& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void SetRect(LONG l, LONG t, LONG r, LONG b) { *this = CRect(l, t, r, b); }
  void SetRectEmpty() { *this = CRect(); }
  void OffsetRect(LONG dx, LONG dy) { left += dx; right += dx; top += dy; bottom += dy; }
  void InflateRect(LONG dx, LONG dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
  void DeflateRect(LONG dx, LONG dy) { InflateRect(-dx, -dy); }
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  bool IntersectRect(const RECT& a, const RECT& b) {
    *this = CRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    if (IsRectEmpty()) SetRectEmpty();
    return !IsRectEmpty();
  }
  bool UnionRect(const RECT& a, const RECT& b) {
    *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
    return !IsRectEmpty();
  }
};
