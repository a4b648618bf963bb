#pragma once
// The chart a server item draws or measures: the edited chart of the document's current
// sub-chart, or a temporary one when no window shows it, or a temporary output chart without the
// empty margins (and with fixed line widths when they are on). Temporary charts go with it.
#include <memory>

#include "platform/gdi/GdiGeometry.h"

class CZentaraDoc;
class CZTChart;
class CZTEditChart;

class CSrvrItemChart {
public:
  // Widths beyond this (0.01 mm) are scaled down to it, the height with them.
  static constexpr LONG kMaxExtent = 32000;

  // For drawing the fixed widths count; a drag keeps the edited chart's margins.
  CSrvrItemChart(CZentaraDoc* document, bool drawing, bool dragging);
  ~CSrvrItemChart();
  CSrvrItemChart(const CSrvrItemChart&) = delete;
  CSrvrItemChart& operator=(const CSrvrItemChart&) = delete;

  // Null without a project, a current sub-chart or a chart of it.
  CZTChart* GetChart() const { return m_chart; }
  // The chart's size in 0.01 mm, capped; empty without a chart.
  CSize GetItemSize() const;
  static CSize CapExtent(CSize size);

private:
  // The project's own choice, else the program's option.
  static bool FixedWidths(CZentaraDoc* document);

  std::unique_ptr<CZTEditChart> m_temporary, m_output;
  CZTChart* m_chart = nullptr;
};
