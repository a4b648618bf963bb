#pragma once
// Copies a sub-chart: its own data, its boxes as a branch into the target's top box (with the
// drawings and auxiliary lines that go with them), and the drawings bound to it.
#include "charts/copies/CFullCopy.h"

class XChSubChart;

namespace vlx {

class CSubChartCopy : public CFullCopy {
public:
  using CFullCopy::CFullCopy;
  void CopySubChart(XChSubChart* source);

  void VisitChild(XObj* child) override;
};

}  // namespace vlx
