// Master-page objects on printed pages: the uniform scale that keeps their size on paper, and
// their layout relative to a page.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/free/CZTFreeObj.h"

namespace {

constexpr double kTolerance = 1e-6;

}  // namespace

void CZTChart::MPOScale() {
  CZTPrintInfo* print = currentPrintInfo();
  if (m_bLayoutMPMode || IsRemoveMPO() || !print) return;
  XPtr<XChart> chart = GetXChart();
  XPtr<XChSubChart> master;
  CSubChartStyle style(CSubChartStyle::M_PAGE_OPTIONS | CSubChartStyle::M_MASTER_SCALE);
  if (!chart || !chart->GetMasterPage(&master) || !master || !master->GetSubChartStyle(style)) return;
  // Uniform master-page objects apply only when pages are fitted.
  m_bUniformMPO = (style.pageFlags & CSubChartStyle::F_UNIFORM_MASTER_SCALING) &&
                  !(style.pageFlags & CSubChartStyle::F_ADJUST_TO_SCALE);
  if (!m_bUniformMPO) return;
  m_dUniformMPOScale = style.masterScale / 100.0;
  const CDSize page = print->GetRealPrintSize();
  const double across = page.cx * print->pagesAcross, down = page.cy * print->pagesDown;
  if (print->chartWidth > kTolerance && print->chartHeight > kTolerance) {
    const double shrink = std::min(across / print->chartWidth, down / print->chartHeight);
    if (shrink > kTolerance) m_dUniformMPOScale /= shrink;
  }
  if (std::abs(m_dUniformMPOScale - 1.0) > kTolerance) {
    TitlesLayout(false, true);
    SetUniformTitlesRects();
  }
}

void CZTChart::MPOLayout(const CDRect* page) {
  if (!page && !IsBookModeLayout()) return;
  for (CZTFreeObj* object : m_mpFreeObjects) {
    object->DisableOffset();
    object->Layout();
    object->EnableOffset();
  }
}

// Book pages get their headers and footers from a publishing job; the chart holds none yet.
void CZTChart::HeaderFooterLayout() {}
