#include "controllers/NewAuxLineController.h"

#include "VLZtxx/properties/XPropIds.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/view/CZTView.h"
#include "controllers/LineTrackers.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "platform/ui/Cursor.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"

BEGIN_MESSAGE_MAP(CNewAuxLineController, CZTController)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

LONG CNewAuxLineController::getPropIds(const EXProperty*& ids) { return XGetAuxLinePropIds(&ids, 0); }

UINT CNewAuxLineController::GetTitleId() const { return IDS_NEW_AUX_LINE_PROPERTIES; }

CZTBox* CNewAuxLineController::TargetAt(CPoint point, bool intermediateToo, int* spot) const {
  CZTBox* box = HitBox(point, spot);
  if (!box || box->IsHiddenBox() || (!intermediateToo && box->IsIntermediate())) return nullptr;
  return box;
}

void CNewAuxLineController::ShowTarget(CZTBox* box) {
  if (!box) {
    ClearEdge(GetView());
    ::SetCursor(LoadCursor(nullptr, IDC_CROSS));
    return;
  }
  ShowToolCursor(kCursorEdge);
  HighlightEdge(GetView(), box);
}

bool CNewAuxLineController::OnSetCursor(CWnd*, UINT) {
  CZentaraView* view = GetView();
  if (!IsCursorInChart(false)) {
    ClearEdge(view);
    return false;
  }
  if (SetCursorAtCursorPart(true)) return true;
  CPoint at;
  GetCursorPos(&at);
  view->ScreenToClient(&at);
  int spot = 0;
  CZTBox* box = TargetAt(at, true, &spot);
  if (box && (spot == ehtExpand || spot == ehtCollapse)) {
    ::SetCursor(CZTView::GetSymbolCursor(spot == ehtExpand ? CZTView::kCursorExpand : CZTView::kCursorCollapse));
    return true;
  }
  ShowTarget(box);
  return true;
}

void CNewAuxLineController::ShowTrackerInfo(const CRect&, CZTTracker*) {
  CZentaraView* view = GetView();
  CPoint at;
  if (!view || !GetCursorPos(&at)) return;
  view->ScreenToClient(&at);
  ShowTarget(TargetAt(at, false));
}

void CNewAuxLineController::OnDeactivate(int) { ClearEdge(GetView()); }

void CNewAuxLineController::OnLButtonDown(UINT, CPoint point) {
  if (OnClickSubchartSymbol(point.x, point.y)) return;
  StartLine(point);
  ClearEdge(GetView());
}

void CNewAuxLineController::StartLine(CPoint point) {
  int spot = 0;
  CZTBox* box = TargetAt(point, true, &spot);
  CZentaraView* view = GetView();
  if (!box || !view) return;
  if (spot == ehtExpand || spot == ehtCollapse) return CollapseBox(box, spot == ehtCollapse);
  if (box->IsIntermediate()) return;
  CDPoint at(point.x, point.y);
  view->DPtoABS(at);
  const EBoxEdge edge = box->GetEdge(at);
  if (edge == EBoxEdge(0)) return;
  ShowToolCursor(kCursorStart);
  CAuxLineTracker tracker(this, box, edge);
  if (!tracker.TrackRubberBandInView(point, true) || !IsCursorOverBox()) return;
  CRect line;
  tracker.GetConstrainedRect(line);
  ClearEdge(view);
  CreateObject(line);
}

bool CNewAuxLineController::CreateObject(const CRect& rect) {
  CZentaraView* view = GetView();
  CZTModel* model = GetModel();
  const CPoint from = rect.TopLeft(), to = rect.BottomRight();
  CZTBox* start = HitBox(from);
  CZTBox* end = TargetAt(to, false);
  if (!view || !model || !start || !end || start == end || start->IsIntermediate()) return false;
  CDPoint a(from.x, from.y), b(to.x, to.y);
  view->DPtoABS(a);
  view->DPtoABS(b);
  CXPropList properties;
  FillPropList(properties);
  if (!model->InsertAuxLine(&properties, start->GetXPosition(), end->GetXPosition(), start->GetEdge(a), end->GetEdge(b)))
    return false;
  SelectNewDrawing(false);
  return true;
}
