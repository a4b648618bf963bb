#pragma once
// While a chart is split at its sub-charts, a box that opens one shows no children anywhere, not
// even through the clone at the sub-chart's top. The scope shows the whole tree for its length and
// puts the chart's flags back after.
#include "VLZtxx/XChartTree.h"

namespace ZT4 {

class CWholeTreeScope {
public:
  explicit CWholeTreeScope(vlx::XChartTree* tree) : m_tree(tree), m_flags(tree ? tree->GetChartFlags() : 0) {
    if (m_tree) m_tree->SetChartFlags(m_flags & ~vlx::XChartTree::kSplitAtSubCharts);
  }
  ~CWholeTreeScope() {
    if (m_tree) m_tree->SetChartFlags(m_flags);
  }
  CWholeTreeScope(const CWholeTreeScope&) = delete;
  CWholeTreeScope& operator=(const CWholeTreeScope&) = delete;

private:
  vlx::XChartTree* m_tree;
  DWORD m_flags;
};

}  // namespace ZT4
