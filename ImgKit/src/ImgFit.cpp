#include "ImgFit.h"

#include <cmath>
#include <cstdint>

namespace imgkit {

LONG RoundHalfUp(double value) {
  const double rounded = std::floor(value + 0.5);
  if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) return INT32_MIN;
  return static_cast<LONG>(rounded);
}

CRect FitCentred(const CRect& rect, double width, double height) {
  if (width < 0.0001 || height < 0.0001) return CRect();
  double w = rect.Width(), h = rect.Height();
  const double fittedHeight = w * height / width;
  if (h < fittedHeight) w = h * width / height;
  else h = fittedHeight;
  CRect out(rect.left, rect.top, rect.left + RoundHalfUp(w), rect.top + RoundHalfUp(h));
  if (out.Width() < rect.Width()) out.OffsetRect((rect.Width() - out.Width()) / 2, 0);
  else if (out.Height() < rect.Height()) out.OffsetRect(0, (rect.Height() - out.Height()) / 2);
  return out;
}

}  // namespace imgkit
