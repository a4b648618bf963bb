#pragma once
// Small shared pieces of the free objects: rectangles for the graphics, selection handles, and
// the render-layer and failure bookkeeping around a drawing.
#include "ZTChart/elements/chart/CViewInfo.h"
#include "platform/gdi/GdiplusTypes.h"
#include "vlx/ChartGeometry.h"

namespace freeobj {

inline Gdiplus::RectF ToRectF(const CDRect& r) {
  return Gdiplus::RectF(Gdiplus::REAL(r.left), Gdiplus::REAL(r.top), Gdiplus::REAL(r.right - r.left),
                        Gdiplus::REAL(r.bottom - r.top));
}

// The square of twice the half size around handle 1 to 8 of the rectangle, clockwise from the
// top-left corner.
inline CDRect TrackRect(const CDRect& r, const CDSize& half, int handle) {
  const double cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  static constexpr int kColumn[] = {0, 1, 2, 2, 2, 1, 0, 0}, kRow[] = {0, 0, 0, 1, 2, 2, 2, 1};
  const double xs[] = {r.left, cx, r.right}, ys[] = {r.top, cy, r.bottom};
  const double x = xs[kColumn[handle - 1]], y = ys[kRow[handle - 1]];
  return {x - half.cx, y - half.cy, x + half.cx, y + half.cy};
}

// The handle (1 to 8) of a frame under the point, 0 for none: squares of three device pixels,
// measured only where a chart view is.
int HandleAt(const CDRect& frame, const CDPoint& point, CViewInfo* vi);

// Whether the point lies inside the frame's outline of three device pixels.
bool InsideOutline(const CDRect& frame, const CDPoint& point, CViewInfo* vi);

// Restores the drawing context's render layer however the drawing ends.
class CLayerScope {
public:
  explicit CLayerScope(CViewInfo* vi) : m_vi(vi), m_layer(vi ? vi->GetRenderLayer() : 0) {}
  ~CLayerScope() {
    if (m_vi) m_vi->SetRenderLayer(m_layer);
  }
  CLayerScope(const CLayerScope&) = delete;
  CLayerScope& operator=(const CLayerScope&) = delete;

private:
  CViewInfo* m_vi;
  int m_layer;
};

inline void MarkFailed(CViewInfo* vi, bool ok) {
  if (!ok && vi) vi->SetDrawFailed();
}

}  // namespace freeobj
