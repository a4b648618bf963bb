#include "elements/free/FreeObjectGeometry.h"

#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/chart/IElementView.h"

namespace freeobj {

int HandleAt(const CDRect& frame, const CDPoint& point, CViewInfo* vi) {
  IElementView* view = vi && vi->GetView() ? vi->GetView()->GetChartView() : nullptr;
  if (!view) return 0;
  const CDSize half = view->DPtoABS(3, 3);
  for (int handle = ehtTopLeft; handle <= ehtLeft; ++handle)
    if (TrackRect(frame, half, handle).PtInRect(point)) return handle;
  return 0;
}

bool InsideOutline(const CDRect& frame, const CDPoint& point, CViewInfo* vi) {
  const CDSize s = vi ? vi->GetABSSize(3, 3) : CDSize();
  CDRect inside = frame;
  inside.DeflateRect(s.cx / 2, s.cy / 2);
  return inside.PtInRect(point);
}

}  // namespace freeobj
