#pragma once

namespace nsLayout {

// Plain records of the maker frame: integer layout units (1/144 inch) ...
struct LPoint {
  int x = 0;
  int y = 0;
};

struct LRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  void Offset(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
};

// ... and chart units (inches).
struct DPoint {
  double x = 0.0;
  double y = 0.0;
};

struct DRect {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

// Halving toward zero, as integer division does.
inline int Half(int v) { return v / 2; }

}  // namespace nsLayout
