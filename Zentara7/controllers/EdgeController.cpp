#include "controllers/EdgeController.h"

#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "view/ZentaraView.h"

CZTBox* CEdgeController::GetHighlightedBox(CZentaraView* view) const {
  CZTChart* chart = view ? view->GetZTChart() : nullptr;
  return m_position && chart ? dynamic_cast<CZTBox*>(chart->Find(m_position.get(), true)) : nullptr;
}

void CEdgeController::HighlightEdge(CZentaraView* view, CZTBox* box) {
  if (!view || !box || (m_position && m_position.get() == box->GetXObj())) return;
  ClearEdge(view);
  box->HighLightEdge(true);
  m_position = XPtr<vlx::XObj>(box->GetXObj());
  view->Invalidate(FALSE);
}

void CEdgeController::ClearEdge(CZentaraView* view) {
  if (!m_position) return;
  if (CZTBox* box = GetHighlightedBox(view)) box->HighLightEdge(false);
  m_position = XPtr<vlx::XObj>();
  if (view && view->GetSafeHwnd()) view->Invalidate(FALSE);
}
