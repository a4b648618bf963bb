#pragma once
// The chart page of one sub-chart written into a site folder on its own, outside a publishing run:
// clickable boxes, no profile page, no other published sub-charts.
#include "platform/CString.h"

class CZTChart;

// The page's file name goes into pageName; false when the page was not written.
bool WriteStandaloneChartPage(CZTChart* chart, const CString& siteFolder, CString& pageName);
