#include "platform/gdi/GdiplusTypes.h"

#include <algorithm>

namespace Gdiplus {

bool RectF::Intersect(RectF& out, const RectF& a, const RectF& b) {
  const REAL left = std::max(a.X, b.X), top = std::max(a.Y, b.Y);
  const REAL right = std::min(a.GetRight(), b.GetRight()), bottom = std::min(a.GetBottom(), b.GetBottom());
  out = RectF(left, top, right - left, bottom - top);
  if (out.IsEmptyArea()) out = RectF();
  return !out.IsEmptyArea();
}

void RectF::Union(RectF& out, const RectF& a, const RectF& b) {
  const REAL left = std::min(a.X, b.X), top = std::min(a.Y, b.Y);
  const REAL right = std::max(a.GetRight(), b.GetRight()), bottom = std::max(a.GetBottom(), b.GetBottom());
  out = RectF(left, top, right - left, bottom - top);
}

}  // namespace Gdiplus
