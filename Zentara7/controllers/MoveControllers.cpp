#include "controllers/MoveControllers.h"

#include <cmath>

#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/view/CZTView.h"
#include "controllers/MoveTrackers.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"

namespace {

// Offsets below this count as no move.
constexpr double kNoMove = 0.000001;

XPtr<XProperty> FreeFormLayout(bool freeForm, const CDPoint& at) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, XP_POS_LAYOUT)) return {};
  auto& layout = dynamic_cast<CPosLayout&>(*property);
  layout.flags = freeForm ? DWORD(CPosLayout::F_FREE_FORM) : 0;
  layout.boxDisplacement = {at.x, at.y};
  property->SetMembers(CPosLayout::M_FREE_FORM | CPosLayout::M_BOX_DISPLACEMENT);
  return property;
}

}  // namespace

// Moving the chart

BEGIN_MESSAGE_MAP(CMoveChartController, CZTController)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CMoveChartController::ComputeChartRect() {
  CZTChart* chart = GetZTChart();
  if (!chart) return;
  m_chartRect = chart->GetBoxSizes(true, false, nullptr);
  const CDRect margins = chart->GetInnerMargins();
  m_chartRect.InflateRect(margins.left, margins.top, margins.right, margins.bottom);
}

bool CMoveChartController::OnSetCursor(CWnd*, UINT) {
  CZentaraView* view = GetView();
  CPoint at;
  if (!view || !GetCursorPos(&at)) return false;
  view->ScreenToClient(&at);
  if (SetCursorAtCursorPart(false)) return true;
  CDPoint inches(at.x, at.y);
  view->DPtoABS(inches);
  if (!m_chartRect.PtInRect(inches)) return false;
  ::SetCursor(LoadCursor(nullptr, IDC_SIZEALL));
  return true;
}

void CMoveChartController::OnLButtonDown(UINT, CPoint point) {
  CZentaraView* view = GetView();
  if (!view || !IsCursorInChart(false) || OnClickExpandSymbol(point.x, point.y) ||
      OnClickSubchartSymbol(point.x, point.y) || !GetZTChart())
    return;
  ComputeChartRect();
  CDPoint inches(point.x, point.y);
  view->DPtoABS(inches);
  if (!m_chartRect.PtInRect(inches)) return;
  CMoveChartTracker tracker(this, &m_chartRect);
  if (!tracker.TrackRubberBandInView(point, true) || !tracker.IsMoved()) return;
  SIZE offset{};
  tracker.GetOffset(offset);
  MoveChart(CSize(offset.cx, offset.cy));
}

bool CMoveChartController::MoveChart(CSize offset) {
  CZTModel* model = GetModel();
  CZTChart* chart = GetZTChart();
  CZentaraView* view = GetView();
  XChSubChart* subChart = view ? view->GetXSubChart() : nullptr;
  if (!model || !chart || !subChart) return false;
  const CDPoint root = chart->GetRootPosition();
  const CDSize inches = view->DPtoABS(offset.cx, offset.cy);
  const bool movedX = std::fabs(inches.cx) > kNoMove, movedY = std::fabs(inches.cy) > kNoMove;
  if (!movedX && !movedY) return false;
  const bool moved = model->ChangeChartOffset(subChart, root.x + inches.cx, root.y + inches.cy, movedX, movedY, 0);
  ComputeChartRect();
  return moved;
}

// Free-form boxes

BEGIN_MESSAGE_MAP(CFreeFormController, CZTController)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void CFreeFormController::getPropsDescription(CString& title) { title = ViewString(IDS_STEP_FREE_FORM_LAYOUT); }

bool CFreeFormController::OnSetCursor(CWnd*, UINT) {
  if (SetCursorAtCursorPart(true)) return true;
  CZentaraView* view = GetView();
  CPoint at;
  int spot = 0;
  CZTBox* box = nullptr;
  if (view && GetCursorPos(&at)) {
    view->ScreenToClient(&at);
    box = HitBox(at, &spot);
  }
  if (box && !box->IsHiddenBox() && (spot == ehtExpand || spot == ehtCollapse))
    ::SetCursor(CZTView::GetSymbolCursor(spot == ehtExpand ? CZTView::kCursorExpand : CZTView::kCursorCollapse));
  else
    ShowToolCursor(kCursorFreeForm);
  return true;
}

void CFreeFormController::OnLButtonDown(UINT, CPoint point) {
  int spot = 0;
  CZTBox* box = HitBox(point, &spot);
  CZentaraView* view = GetView();
  if (!box || box->IsHiddenBox() || !view) return;
  if (spot == ehtExpand || spot == ehtCollapse) return CollapseBox(box, spot == ehtCollapse);
  if (spot == ehtDrillDown || spot == ehtDrillUp) {
    OnClickSubchartSymbol(point.x, point.y);
    return;
  }
  CDRect rect = box->GetDrawRect();
  if (IsSnapToGrid()) SnapRectToGrid(GetZTChart(), rect, view->GetGridNode(), true);
  CFreeFormTracker tracker(this, &rect, box);
  if (!tracker.TrackRubberBandInView(point, true)) return;
  SIZE offset{};
  tracker.GetOffset(offset);
  PlaceBox(box, rect, view->DPtoABS(offset.cx, offset.cy));
}

void CFreeFormController::PlaceBox(CZTBox* box, const CDRect& rect, const CDSize& offset) {
  CZTModel* model = GetModel();
  XChPosition* position = box->GetXPosition();
  if (!model || !position) return;
  CZTTransaction step(model, ViewString(IDS_STEP_FREE_FORM_LAYOUT));
  CPosLayout current;
  position->GetPosLayout(current, 0);
  XPtr<XProperty> layout = FreeFormLayout(true, CDPoint(rect.left + offset.cx, rect.top + offset.cy));
  dynamic_cast<CPosLayout&>(*layout).flags = current.flags | CPosLayout::F_FREE_FORM;
  if (!model->DoCommandOnObject(position, layout.get(), 6, 0)) step.Rollback();
}

void CFreeFormController::OnRButtonDown(UINT flags, CPoint point) {
  CHitTestInfo hit;
  auto* box = HitTest(point, hit) && hit.GetHitElement()->GetType() == eztBox ? dynamic_cast<CZTBox*>(hit.GetHitElement()) : nullptr;
  int freeForm = 0;
  if (!box || !box->IsFreeForm(freeForm)) return;
  m_contextBox = box;
  CZTController::OnRButtonDown(flags, point);
}

CZTBox* CFreeFormController::GetContextBox(bool clear) {
  CZTBox* box = m_contextBox;
  if (clear) m_contextBox = nullptr;
  return box;
}

bool CFreeFormController::SnapToChart() {
  CZTBox* box = GetContextBox(true);
  CZTModel* model = GetModel();
  XChPosition* position = box ? box->GetXPosition() : nullptr;
  if (!model || !position) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_SNAP_TO_CHART));
  if (model->DoCommandOnObject(position, FreeFormLayout(false, CDPoint(0, 0)).get(), 6, 0)) return step.End() == 0;
  step.Rollback();
  return false;
}
