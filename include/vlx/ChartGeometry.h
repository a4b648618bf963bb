#pragma once
// Chart geometry in inches: x to the right, y downwards. Conversion to device units happens only
// when drawing; the GDI and GDI+ forms are made in the chart library.
#include <algorithm>

struct CDPoint {
  double x = 0.0;
  double y = 0.0;

  CDPoint() = default;
  CDPoint(double x_, double y_) : x(x_), y(y_) {}
  void Offset(double dx, double dy) { x += dx; y += dy; }
  CDPoint operator+(const CDPoint& o) const { return {x + o.x, y + o.y}; }
  CDPoint operator-(const CDPoint& o) const { return {x - o.x, y - o.y}; }
  friend bool operator==(const CDPoint&, const CDPoint&) = default;
};

struct CDSize {
  double cx = 0.0;
  double cy = 0.0;

  CDSize() = default;
  CDSize(double cx_, double cy_) : cx(cx_), cy(cy_) {}
  friend bool operator==(const CDSize&, const CDSize&) = default;
};

struct CDRect {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;

  CDRect() = default;
  CDRect(double l, double t, double r, double b) : left(l), top(t), right(r), bottom(b) {}
  CDRect(const CDPoint& topLeft, const CDSize& size)
      : CDRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy) {}

  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  CDSize Size() const { return {Width(), Height()}; }
  CDPoint TopLeft() const { return {left, top}; }
  CDPoint BottomRight() const { return {right, bottom}; }
  CDPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

  // Half-open on the right and bottom, so that adjacent rectangles never both hold a point.
  bool PtInRect(const CDPoint& p) const { return left <= p.x && p.x < right && top <= p.y && p.y < bottom; }
  bool IsRectEmpty() const { return right <= left || bottom <= top; }

  void SetRect(double l, double t, double r, double b) { *this = CDRect(l, t, r, b); }
  void OffsetRect(double dx, double dy) { left += dx; right += dx; top += dy; bottom += dy; }
  void OffsetRect(const CDPoint& d) { OffsetRect(d.x, d.y); }
  void InflateRect(double dx, double dy) { InflateRect(dx, dy, dx, dy); }
  void InflateRect(double l, double t, double r, double b) { left -= l; top -= t; right += r; bottom += b; }
  void DeflateRect(double dx, double dy) { InflateRect(-dx, -dy); }
  void UnionRect(const CDRect& a, const CDRect& b) {
    *this = CDRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
  }
  friend bool operator==(const CDRect&, const CDRect&) = default;
};
