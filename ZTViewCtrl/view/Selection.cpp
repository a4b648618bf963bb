#include "ZTViewCtrl/Selection.h"

#include <memory>

#include "VLZtxx/records/CDrawingStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTChart/view/CZTView.h"

namespace {

constexpr LONG kAnchorBinding = 256;

CZTFreeObj* FreeObjectOf(CZTChart* chart, XChDrawing* drawing) {
  for (CZTFreeObj* object : chart->GetFreeObjList())
    if (object->GetXDrawing() == drawing) return object;
  return nullptr;
}

}  // namespace

CSelection::CSelection(CZTView* view, XIterator* iterator, bool elementPositions)
    : m_pView(view),
      m_pIterator(iterator ? iterator : view ? view->GetSelection() : nullptr),
      m_bElementPositions(elementPositions) {}

XChSubChart* CSelection::getSubChart() { return m_pView ? m_pView->getXSubchart() : nullptr; }

LONG CSelection::recalcBind(XChDrawing* drawing, bool fromElements) {
  CDrawingStyle style(CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_VERT_BINDING);
  if (!drawing || fromElements || m_bElementPositions || !drawing->GetDrawingStyle(style)) return 0;
  return LONG(style.horBinding) | LONG(style.vertBinding);
}

CDRect CSelection::recalcRect(XChDrawing* drawing, bool fromElements) {
  CDrawingStyle style(CDrawingStyle::M_TOP | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  if (!m_pView || !drawing || !drawing->GetDrawingStyle(style)) return CDRect();
  CDRect rect(style.rect.left, style.rect.top, style.rect.right, style.rect.bottom);
  if (!fromElements && !m_bElementPositions) return rect;
  CZTChart* chart = m_pView->GetZTChart();
  if (!chart) return CDRect();
  CZTFreeObj* object = FreeObjectOf(chart, drawing);
  int horizontal = 0, vertical = 0, kind = 0;
  XPtr<vlx::XObj> anchor;
  if (object && object->GetBinding(horizontal, vertical, kind, std::addressof(anchor))) {
    rect.OffsetRect(object->GetObjOffset(chart));
    const CDPoint back = CZTFreeObj::GetObjOffsetSt(chart, kAnchorBinding, anchor.get(), horizontal, vertical);
    rect.OffsetRect(-back.x, -back.y);
  }
  return rect;
}
