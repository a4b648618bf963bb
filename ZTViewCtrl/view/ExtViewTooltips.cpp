// The extended view's comment tooltips: the comment of a box shown beside its comment mark.
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTViewCtrl/TooltipManager.h"
#include "ZTViewCtrl/ZTExtView.h"
#include "vlx/XChDrawing.h"
#include "vlx/XVariant.h"

namespace {

// The tooltip sits this far above the comment mark.
constexpr int kAboveMark = 10;

}  // namespace

bool CZTExtView::ActivateCommentTooltip(CZTBox* box) {
  CZTChart* chart = GetZTChart();
  if (!box || !chart || !m_pTooltipManager) return false;
  XPtr<XChDrawing> comment = XGetKind7Item(box->GetXPosition());
  XVariant text;
  if (!comment || !comment->GetPlainText(text, chart->GetXSubChart()) || !*text.GetText()) return false;
  CDRect mark = box->GetCommentRect(nullptr);
  ABStoDP(mark);
  POINT topLeft{int(mark.left), int(mark.top)}, bottomRight{int(mark.right), int(mark.bottom)};
  if (GetSafeHwnd()) {
    ClientToScreen(&topLeft);
    ClientToScreen(&bottomRight);
  }
  const CRect screen(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  m_pTooltipManager->SetZTChart(chart);
  m_pTooltipManager->SetEnabled(true);
  if (!m_pTooltipManager->Init(ettCommentTooltip, this, box, screen)) return false;
  m_pTooltipManager->SetTopLeftPoint(CPoint(screen.right, screen.top - kAboveMark));
  return true;
}

void CZTExtView::HideTooltip() {
  if (m_pTooltipManager) m_pTooltipManager->HideTooltip();
}

void CZTExtView::ClearTooltip() {
  if (!m_pTooltipManager || !m_pTooltipManager->HasWindow()) return;
  m_pTooltipManager->ClearTooltip();
  m_pTooltipManager.reset(CTooltipManager::Make());
}

void CZTExtView::ClearRenderObjects() {
  if (m_pTooltipManager) {
    m_pTooltipManager->SetZTChart(nullptr);
    m_pTooltipManager->SetEnabled(false);
  }
  CZTView::ClearRenderObjects();
}
