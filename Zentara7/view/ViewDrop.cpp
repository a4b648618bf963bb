// Drops on the chart view: the current tool answers what a drop would do and takes it, the
// outline of a dragged selection follows the mouse, and chart contents dropped here are moved
// within one hierarchy and copied between hierarchies.
#include <cmath>

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZtCommon/SelTrace.h"
#include "ZtCommon/ZentaraDocBase.h"
#include "controllers/ZTController.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OutlineOverlay.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"

CZentaraView* g_pDragSourceView = nullptr;

namespace {

constexpr DWORD kClonePosition = 0x4;

void Refuse(UINT message) { AfxMessageBox(ViewString(message), MB_ICONSTOP); }

XChHierarchy* HierarchyOf(const CZentaraView* view) {
  XChSubChart* subChart = view ? view->GetXSubChart() : nullptr;
  XPtr<XChHierarchy> hierarchy;
  if (subChart) subChart->GetHierarchy(&hierarchy);
  return hierarchy.get();  // the project keeps it
}

}  // namespace

void CZentaraView::RegisterDropTarget() {
  if (m_pDropTarget) return;
  m_pDropTarget = std::make_unique<COleDropTarget>();
  m_pDropTarget->Register(this);
}

DROPEFFECT CZentaraView::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) {
  GetDragTrace(data, true);
  return OnDragOver(data, keyState, point);
}

DROPEFFECT CZentaraView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) {
  CZTController* controller = m_viewport.GetController();
  if (!controller) return DROPEFFECT_NONE;
  m_dragKeyState = keyState;
  const DROPEFFECT effect = controller->OnDragOver(data, keyState, point);
  CSelTrace* trace = effect ? GetDragTrace(data, false) : nullptr;
  if (trace) {
    if (trace->m_drawn) DrawDragTrace();
    trace->m_drawn = int32_t(effect);
    CDPoint at(point.x, point.y);
    DPtoABS(at);
    CTraceArea area;
    CZTChart* chart = GetZTChart();
    if (controller->IsSnapToGrid()) area.grid = GetGridNode();
    if (chart) area.origin = chart->GetBackgroundOrigin(), area.chartSize = chart->GetSize();
    trace->Move(at, &area);
    DrawDragTrace();
  }
  return effect == DROPEFFECT_MOVE && !IsSameHierarchyAsDragSource() ? DROPEFFECT_COPY : effect;
}

void CZentaraView::OnDragLeave() {
  // The box lit for dragged boxes goes dark when they leave, whichever view they go to.
  SetHighlightRect(CDRect());
  if (!m_pDragTrace) return;
  EraseDragTrace();
  ResetDragTrace(true);
}

BOOL CZentaraView::OnDrop(COleDataObject* data, DROPEFFECT, CPoint point) {
  OnDragLeave();
  // Held: a drop of chart contents may switch the view to the select tool.
  const XPtr<CZTController> controller(m_viewport.GetController());
  const bool ok = controller && controller->OnDrop(data, &point, true);
  if (ok) {
    if (CFrameWnd* frame = GetParentFrame()) frame->ActivateFrame();
    if (GetFocus() != this) SetFocus();
  }
  return ok;
}

CSelTrace* CZentaraView::GetDragTrace(COleDataObject* data, bool load) {
  if (!data) return m_pDragTrace.get();
  if (!data->IsDataAvailable(CZentaraDocBase::m_cfSel)) return nullptr;
  if (!load) return m_pDragTrace.get();
  std::vector<BYTE> bytes;
  if (!data->GetData(CZentaraDocBase::m_cfSel, bytes, CZentaraDocBase::kMaxClipboardContents))
    return m_pDragTrace.get();
  if (!m_pDragTrace) m_pDragTrace = std::make_unique<CSelTrace>();
  // A damaged outline shows nothing; the drag goes on.
  m_pDragTrace->Read(bytes);
  return m_pDragTrace.get();
}

bool CZentaraView::QueryDragTool(DROPEFFECT effect) {
  CZTController* controller = m_viewport.GetController();
  return controller && controller->DragOverBox(effect);
}

BOOL CZentaraView::OnScrollBy(CSize size, BOOL doScroll) {
  if (doScroll) EraseDragTrace();
  return CZentaraViewBase::OnScrollBy(size, doScroll);
}

void CZentaraView::EraseDragTrace() {
  if (!m_pDragTrace || !m_pDragTrace->m_drawn) return;
  DrawDragTrace();
  m_pDragTrace->m_drawn = 0;
}

void CZentaraView::ResetDragTrace(bool destroy) {
  if (m_dragOverlay) m_dragOverlay->SetShapes({});
  m_dragTraceShown = false;
  if (destroy) m_pDragTrace.reset();
  else if (m_pDragTrace) m_pDragTrace->Clear();
}

void CZentaraView::DrawDragTrace() {
  if (!m_pDragTrace) return;
  if (!m_dragOverlay) m_dragOverlay = std::make_unique<COutlineOverlay>(GetSafeHwnd());
  m_dragTraceShown = !m_dragTraceShown;
  std::vector<COutlineShape> shapes;
  for (const CObjTrace& trace : m_dragTraceShown ? m_pDragTrace->GetTraces() : std::vector<CObjTrace>()) {
    if (trace.m_kind != CObjTrace::kRectangle && trace.m_kind != CObjTrace::kLine) continue;
    CDRect rect = m_pDragTrace->MovedRect(trace);
    ABStoDP(rect);
    shapes.push_back({trace.m_kind == CObjTrace::kLine, CRect(int(std::lround(rect.left)), int(std::lround(rect.top)),
                                                              int(std::lround(rect.right)), int(std::lround(rect.bottom)))});
  }
  m_dragOverlay->SetShapes(std::move(shapes));
}

bool CZentaraView::IsSameHierarchyAsDragSource() const {
  XChHierarchy* hierarchy = g_pDragSourceView ? HierarchyOf(this) : nullptr;
  return hierarchy && hierarchy == HierarchyOf(g_pDragSourceView);
}

bool CZentaraView::IsSameSubChartAsDragSource() const {
  return g_pDragSourceView && GetXSubChart() == g_pDragSourceView->GetXSubChart();
}

bool CZentaraView::IsDraggingFromView() const {
  const CZTController* controller = m_viewport.GetController();
  return controller && controller->IsDragging();
}

CZTBox* CZentaraView::GetDropTargetBox(bool atCursor, CPoint point, int mode) const {
  if (!atCursor) return GetActiveBox();
  CZTController* controller = m_viewport.GetController();
  CZTBox* box = controller ? controller->HitBox(point) : nullptr;
  // Boxes take others only on their position part; grouping nodes do not.
  if (!box || !box->IsSelectable()) return nullptr;
  if (mode != kTargetWithDraggedBox && IsDraggingFromView() && controller->GetDragState() == box) return nullptr;
  return box;
}

bool CZentaraView::MoveBoxesFromSourceView(CZTBox* target, int x, int y, int sourceAction) {
  CZentaraView* source = g_pDragSourceView;
  CZTModel* model = GetModel();
  XChPosition* targetPosition = target ? target->GetXPosition() : nullptr;
  CZTSelection* selection = source ? source->GetSelection() : nullptr;
  if (!model || !GetXSubChart() || !targetPosition || !selection) return false;
  CDPoint at(x, y);
  DPtoABS(at);
  const EDropAction action = target->GetDropAction(at, false);
  if (action == edaNone) return false;
  if (!target->IsSelectable() || (action == edaChild && target->GetChildSubChart())) {
    Refuse(IDS_CANNOT_INSERT_POSITIONS);
    return false;
  }
  CXObjVector moved;
  bool refused = false;
  for (CZTElement* element : selection->GetSelectionList()) {
    auto* box = dynamic_cast<CZTBox*>(element);
    XChPosition* position = box ? box->GetXPosition() : nullptr;
    if (!position) continue;
    if (position == targetPosition) {
      Refuse(IDS_CANNOT_MOVE_TO_ITSELF);
      refused = true;
    } else if (XPtr<XChSubChart> below = box->GetChildSubChart(); below && below.get() == GetXSubChart()) {
      Refuse(IDS_CANNOT_DROP_TO_SUBCHART);
      refused = true;
    } else if (!(position->GetFlags(0) & kClonePosition)) {
      moved.Add(position);
    }
  }
  if (moved.GetSize() && model->MoveSelectedObjects(&moved, targetPosition, action, sourceAction == ektInnerBox)) return true;
  if (!moved.GetSize() && !refused) Refuse(IDS_CANNOT_MOVE_POSITIONS);
  SetHighlightRect(CDRect());
  return false;
}
