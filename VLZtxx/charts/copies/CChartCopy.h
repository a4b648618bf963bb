#pragma once
// Copies a chart onto another chart of the same scenario; a chart of another hierarchy first
// gets the records, conditional formats and line connections the chart's content rests on.
#include "charts/copies/CFullCopy.h"

class XChart;

namespace vlx {

class CChartCopy : public CFullCopy {
public:
  using CFullCopy::CFullCopy;
  // Copies nothing when the two charts lie in different scenarios.
  void CopyChart(XChart* source);

private:
  void copyHierarchyContent(CDataUnknown* from, CDataUnknown* to);
};

}  // namespace vlx
