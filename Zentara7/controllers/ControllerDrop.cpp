// What a tool does with data dragged over the chart: chart contents land over the chart.
#include "ZtCommon/ZentaraDocBase.h"
#include "controllers/ZTController.h"
#include "view/ZentaraView.h"

DROPEFFECT CZTController::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) {
  if (data && data->IsDataAvailable(CZentaraDocBase::m_cfChart)) return DragOverChart(keyState, point);
  return DROPEFFECT_NONE;
}

DROPEFFECT CZTController::DragOverChart(DWORD keyState, CPoint point) {
  CRect chart;
  if (!GetChartRect(chart, false, false) || !chart.PtInRect(point)) return DROPEFFECT_NONE;
  return keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

bool CZTController::OnDrop(COleDataObject* data, const CPoint* point, bool drop) {
  CZentaraView* view = GetView();
  if (!view || !data || !data->IsDataAvailable(CZentaraDocBase::m_cfChart)) return false;
  const CPoint at = point ? *point : CPoint(0, 0);
  return view->PasteChartFromDataObject(*data, at.x, at.y, drop) && drop;
}
