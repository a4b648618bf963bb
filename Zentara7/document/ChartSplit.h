#pragma once
// A chart cut into sub-charts by a split rule: a break every N levels, where a field's value
// changes from a box's manager to the box, at listed levels, or at the boxes a condition picks.
// With a minimum branch size, smaller branches stay with the branch above them; the new
// sub-charts are named from the naming field of their top box, else numbered by the model.
// Every group of breaks is an undo step of its own inside the caller's.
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
  // What a break at one box did.
  enum EBreak : LONG { kNotBroken = 0, kBroken = 1, kTooSmall = 2 };
  using Boxes = std::vector<XPtr<XChPosition>>;
  // The sub-charts the breaks made; a null collection collects nothing.
  using SubCharts = std::vector<XPtr<XChSubChart>>;

  // The style's branch size (when above 0) is the minimum for the whole split.
  CChartSplit(CZTModel& model, const CSplitStyle& style);
  // Finds break points only; it breaks nothing.
  explicit CChartSplit(const CSplitStyle& style);
  // Breaks the chart of the sub-chart from its top sub-chart down by the rule; with a naming
  // field, a top sub-chart of one first-level box takes that box's name, and the pages are
  // fitted. True when a break was made.
  bool SplitEntireChart(XChSubChart* subChart);
  // The boxes of the whole chart, whatever sub-chart holds them, where the rule puts a break;
  // branches below the minimum are left out (for every N levels counted down to the other
  // break points, so that they go with the one above).
  Boxes BreakPoints(XChart* chart) const;
  CString NameFromField(XChPosition* box) const;
  // Breaks the sub-chart's own boxes by the rule, collecting the new sub-charts.
  bool SplitSubChart(XChSubChart* subChart, SubCharts* made);

  // The new sub-chart is handed out without a reference.
  EBreak BreakAtPosition(XChPosition* box, XChSubChart** made = nullptr);
  // True when at least one break was made.
  bool BreakAtPositions(const Boxes& boxes, SubCharts* made);
  bool BreakAtLevel(XChSubChart* subChart, LONG level, SubCharts* made);
  bool BreakEveryLevels(XChSubChart* subChart, SubCharts* made);
  bool BreakByField(XChSubChart* subChart, SubCharts* made);

  // The boxes below the box (below their group, for a co-manager), counted down to the boxes of
  // the stop set, which count but hide their branches. Co-managers met on the way count alone:
  // their branch is their group's.
  static LONG CountBranchBoxes(XChPosition* box, const std::set<XChPosition*>* stops = nullptr);
  // The user keeps the box out of every split.
  static bool IsLeftOut(XChPosition* box);

private:
  Boxes BoxesOf(XChSubChart* subChart) const;
  Boxes EveryLevelsCandidates(const Boxes& boxes, bool acrossSubCharts) const;
  // The box's level in the whole chart: sub-charts below the top one count from the box they
  // hang from.
  static LONG LevelAcrossSubCharts(XChPosition* box);
  Boxes FieldChangeCandidates(const Boxes& boxes) const;
  Boxes ConditionCandidates(XChSubChart* subChart, bool wholeChart) const;
  // The candidates whose branches are large enough, the smaller ones counted with the one above.
  Boxes LargeEnough(const Boxes& candidates) const;
  // Breaks at the boxes in one step; with checkSize each branch must reach the minimum.
  bool BreakAt(const Boxes& boxes, bool checkSize, SubCharts* made);
  bool SplitByRule(XChSubChart* subChart, bool wholeChart, SubCharts* made);
  // With a naming field, a sub-chart of one box at its top takes that box's name.
  void NameAfterItsOnlyBox(XChSubChart* subChart);

  CZTModel* m_model;
  int32_t m_rule;
  XVariant m_parameter;
  XPtr<vlx::XObj> m_namingField;
  LONG m_minimum;
};
