#pragma once
// A chart cut into sub-charts by the rule stored with it: a break every N levels, where a field's
// value changes from a box's manager to the box, at listed levels, or at the boxes a condition
// picks. With a minimum branch size, smaller branches stay with the branch above them; the new
// sub-charts are named from the naming field of their top box, else numbered.
#include <set>
#include <vector>

#include "VLZtxx/records/CSplitStyle.h"
#include "platform/CString.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"

class CZTModel;

// The name a sub-chart broken at the box takes: the shown text of the box's first field whose
// definition has the name; empty for a box that carries no break, an empty name or no such field.
CString GetSubchartNameFromField(XChPosition* box, const CString& fieldName);

class CChartSplit {
public:
  // The rules of the split style's mode.
  enum ERule : int32_t { kEveryLevels = 0, kByField = 1, kAtLevels = 2, kByCondition = 3 };

  CChartSplit(CZTModel& model, const CSplitStyle& style);
  // Breaks the chart of the sub-chart from its top sub-chart down; each break is a step of its
  // own inside the caller's. True when a break was made.
  bool SplitEntireChart(XChSubChart* subChart);

  // The boxes below the box (below their group, for a co-manager), counted down to the boxes of
  // the stop set, which count but hide their branches. Co-managers met on the way count alone:
  // their branch is their group's.
  static LONG CountBranchBoxes(XChPosition* box, const std::set<XChPosition*>* stops = nullptr);

private:
  using Boxes = std::vector<XPtr<XChPosition>>;

  Boxes BoxesOf(XChSubChart* subChart) const;
  Boxes EveryLevelsCandidates(const Boxes& boxes) const;
  Boxes FieldChangeCandidates(const Boxes& boxes) const;
  // The candidates whose branches are large enough, the smaller ones counted with the one above.
  Boxes LargeEnough(const Boxes& candidates) const;
  bool BreakAt(const Boxes& boxes, bool checkSize);
  bool BreakAt(XChPosition* box, bool checkSize);
  CString NameFromField(XChPosition* box) const;
  // With a naming field, a sub-chart of one box at its top takes that box's name.
  void NameAfterItsOnlyBox(XChSubChart* subChart);

  CZTModel& m_model;
  int32_t m_rule;
  XVariant m_parameter;
  XPtr<vlx::XObj> m_namingField;
  LONG m_minimum;
};
