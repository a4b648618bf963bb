#include "controllers/ZoomControllers.h"

#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "controllers/ZTTracker.h"
#include "platform/ui/Cursor.h"
#include "view/ZentaraView.h"

namespace {

bool ShowCursorInChart(const CZTController& tool, UINT cursor) {
  if (!tool.IsCursorInChart(true)) return false;
  CZTController::ShowToolCursor(cursor);
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CZoomRectController, CZTController)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

bool CZoomRectController::OnSetCursor(CWnd*, UINT) { return ShowCursorInChart(*this, kCursorZoom); }

void CZoomRectController::OnLButtonDown(UINT, CPoint point) {
  CZentaraView* view = GetView();
  if (!view || !IsCursorInChart(true)) return;
  CZoomTracker tracker(this);
  if (!tracker.TrackRubberBandInView(point, true)) return;
  CRect rect;
  tracker.GetConstrainedRect(rect);
  rect.NormalizeRect();
  CZTViewUpdator update(view);
  CPoint corners[2] = {rect.TopLeft(), rect.BottomRight()};
  view->ViewDPtoLP(corners, 2);
  CRect logical(corners[0], corners[1]);
  view->ZoomIn(logical);
}

BEGIN_MESSAGE_MAP(CZoomPanController, CZTController)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

bool CZoomPanController::OnSetCursor(CWnd*, UINT) { return ShowCursorInChart(*this, kCursorPan); }

CPoint CZoomPanController::Logical(CPoint point) const {
  GetView()->ViewDPtoLP(&point);
  return point;
}

void CZoomPanController::OnLButtonDown(UINT, CPoint point) {
  CZentaraView* view = GetView();
  if (!view || !IsCursorInChart(true)) return;
  CPoint at = Logical(point);
  view->StartPan(&at, kCursorPanning);
}

void CZoomPanController::OnMouseMove(UINT, CPoint point) {
  CZentaraView* view = GetView();
  if (!view || !view->IsPanning()) return;
  CPoint at = Logical(point);
  view->ContinuePan(&at);
}

void CZoomPanController::OnLButtonUp(UINT, CPoint point) {
  CZentaraView* view = GetView();
  if (!view || !view->IsPanning()) return;
  CPoint at = Logical(point);
  view->EndPan(&at);
}
