// The chart view's part in printing: the page settings and one page drawn for the framework.
#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/view/CZTView.h"
#include "platform/ui/PrintInfo.h"

bool CZTView::GetPageSettings(CPageSettings* settings) {
  CZTChart* chart = GetZTChart();
  return chart && settings && chart->GetPageSettings(settings);
}

void CZTView::OnPrint(CDC* dc, CPrintInfo* info) {
  SetPageNumber(info ? int(info->m_nCurPage) - 1 : 0);
  DrawContent(dc, info);
  SetPageNumber(0);
}
