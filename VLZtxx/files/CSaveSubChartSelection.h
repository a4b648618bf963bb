#pragma once
// A whole sub-chart as a selection, so that saving a sub-chart takes the road of a selection:
// every box of its position tree, its titles, the drawings bound to it and its auxiliary lines.
#include "vlx/XChart.h"
#include "vlx/XSelection.h"

namespace vlx {

class CSaveSubChartSelection final : public XSelection, public CObj {
public:
  explicit CSaveSubChartSelection(XChSubChart* subChart);

  XChSubChart* getSubChart() override { return m_subChart.get(); }
  XPtr<XIterator> getIterator() override;
  // Nothing moves: drawings keep the rectangle and binding they have.
  LONG recalcBind(XChDrawing* drawing, bool withoutBox) override;
  CDRect recalcRect(XChDrawing* drawing, bool withoutBox) override;
  // Boxes of kinds the copy does not take are left out without asking.
  bool notifyIgnore(XObj*) override { return true; }

private:
  XPtr<XChSubChart> m_subChart;
  XPtr<CStdListIterator> m_items;
};

}  // namespace vlx
