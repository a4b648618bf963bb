#pragma once
// Gives boxes, sub-charts and charts a template's branch style: the connector line, its shadow,
// the spacing and the branch layout of each level, and the chart's orientation, box alignment
// and arrow style. It reads the template once and lives for one application.
#include <map>

#include "vlx/XChDesign.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

class CBranchTemplateProcessor {
public:
  CBranchTemplateProcessor(XProject* templateProject, XProject* target);

  void ApplyToPosition(XChPosition* box);
  void ApplyToSubChart(XChSubChart* subChart);
  void ApplyToChart(XChart* chart);

  // A group node takes its parent's level, an assistant 0, a root box -1, any other box 1 and one
  // more for each box above it that is neither a root box nor a group node.
  static LONG GetPositionLevel(XChPosition* box);
  // The ancestors' part of that: -1 for a root box or group node itself.
  static LONG CountPositionLevel(XChPosition* box);

  // The chart-style values a template keeps in its parameters.
  static constexpr LONG kChartStyleParameter = 1216;

private:
  // The properties of one kind by level, and the deepest level above 0 that has one.
  struct LevelMap {
    EXProperty kind;
    std::map<LONG, XPtr<XProperty>> levels;
    LONG highest = -1;
  };
  void Collect(XProject* templateProject);
  void ApplyKind(const LevelMap& map, LONG level, vlx::XObj* target);
  void ApplyToBoxDesign(XChBoxDesign* design, LONG level);
  LevelMap* MapOf(LONG kind);

  XPtr<XProject> m_target;
  LevelMap m_line{XP_LINE, {}, -1};
  LevelMap m_lineShadow{XP_LINE_SHADOW, {}, -1};
  LevelMap m_spacing{XP_SPACING, {}, -1};
  LevelMap m_branchLayout{XP_BRANCH_LAYOUT, {}, -1};
  XPtr<XProperty> m_chartStyle;
};
