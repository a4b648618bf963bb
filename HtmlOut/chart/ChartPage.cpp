#include "HtmlOut/ChartPage.h"

#include <vector>

#include "chart/CHtmlChartContext.h"
#include "photos/CBoxPhotoKeeper.h"

bool WriteStandaloneChartPage(CZTChart* chart, const CString& siteFolder, CString& pageName) {
  CBoxPhotoKeeper keeper;
  const std::vector<LONGLONG> published;
  CHtmlChartContext context(siteFolder, chart, keeper, published, 0, false, false, false, 0, 2, false, false);
  pageName = context.ChartPageFileName();
  return context.WriteChartPageFile();
}
