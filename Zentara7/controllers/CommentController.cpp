#include "controllers/CommentController.h"

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "controllers/ZTViewport.h"
#include "document/ModelProperties.h"
#include "view/ZentaraView.h"
#include "vlx/XChDrawing.h"

namespace {

// The box search over every box of the chart.
constexpr int kSearchAll = 1;

// The position a comment's drawing is bound to.
XChPosition* AnchorOf(XChDrawing* drawing) {
  XPtr<XProperty> property;
  auto* proped = dynamic_cast<XProped*>(drawing);
  if (!proped || !XCreateProp(&property, XP_DRAWING) || !proped->GetProp(0, property.get())) return nullptr;
  auto* style = dynamic_cast<CDrawingStyle*>(property.get());
  return style ? dynamic_cast<XChPosition*>(style->anchor.get()) : nullptr;
}

bool Contains(const CDRect& shown, const CDPoint& point) {
  return point.x >= shown.left && point.x < shown.right && point.y >= shown.top && point.y < shown.bottom;
}

}  // namespace

BEGIN_MESSAGE_MAP(CCommentController, CTextEditController)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CZTComment* CCommentController::FindComment() {
  CZTViewport* viewport = GetViewport();
  CZTChart* chart = GetZTChart();
  CZTElement* element = viewport ? viewport->GetElement() : nullptr;
  if (!chart || !element) return nullptr;
  if (auto* comment = dynamic_cast<CZTComment*>(element)) m_drawing = comment->GetXDrawing();
  else if (auto* box = dynamic_cast<CZTBox*>(element)) m_drawing = XGetKind7Item(box->GetXPosition());
  return m_drawing ? chart->FindComment(m_drawing.get()) : nullptr;
}

void CCommentController::ScrollIntoView(CZTComment* comment) {
  CZentaraView* view = GetView();
  const CRect client = view->GetClientRect();
  CDRect shown(client.left, client.top, client.right, client.bottom);
  view->DPtoABS(shown);
  const CDRect rect = comment->GetDrawRect();
  if (!Contains(shown, rect.TopLeft()) || !Contains(shown, rect.BottomRight())) view->Navigate(comment, false);
}

void CCommentController::OnActivate() {
  CZentaraView* view = GetView();
  CZTComment* comment = view ? FindComment() : nullptr;
  if (!comment) return ReturnToSelect();
  ScrollIntoView(comment);
  view->SetActiveElement(comment, true, true, true);
  GetViewport()->Fill(comment, CPoint(0, 0), 0, 0, 0);
  CTextEditController::OnActivate();
}

void CCommentController::OnDeactivate(int) {
  EndEdit(true);
  CZentaraView* view = GetView();
  CZTChart* chart = GetZTChart();
  CZTSelection* selection = GetSelection();
  if (!view || !chart || !selection || chart->IsShowComments()) return;
  CZTComment* comment = m_drawing ? chart->FindComment(m_drawing.get()) : nullptr;
  if (comment && comment->IsForceShowComment()) return;
  CZTViewUpdator update(view);
  if (comment) {
    CDRect rect = comment->GetDrawRect();
    view->ABStoDP(rect);
    view->InvalidateRect(CRect(int(rect.left) - 2, int(rect.top) - 2, int(rect.right) + 2, int(rect.bottom) + 2), true);
    selection->RemoveElement(comment, false);
  }
  // The box is found again: storing the text may have rebuilt the chart.
  XChPosition* anchor = m_drawing ? AnchorOf(m_drawing.get()) : nullptr;
  auto* box = anchor ? dynamic_cast<CZTBox*>(chart->FindBox(anchor, kSearchAll)) : nullptr;
  if (selection->IsEmpty() && box) view->SetActiveElement(box, true, true, true);
}

void CCommentController::OnLButtonDown(UINT, CPoint point) {
  if (!GetEditor()) return;
  CZTViewUpdator update(GetView());
  EndEdit(true);
  OnDoubleClick(point.x, point.y);
}

void CCommentController::OnLButtonDblClk(UINT, CPoint point) {
  CHitTestInfo hit;
  if (HitTest(point, hit) && hit.GetHitElement() && hit.GetElHitTestInfo() &&
      hit.GetElHitTestInfo()->GetHitTestType() == ehtComment)
    return;
  OnDoubleClick(point.x, point.y);
}
