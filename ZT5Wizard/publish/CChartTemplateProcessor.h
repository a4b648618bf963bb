#pragma once
// Gives boxes, sub-charts and charts the formats of a design template: each box takes the
// formats the template's chart keeps for its level. It lives for one application.
#include <map>
#include <vector>

#include "vlx/XAction.h"
#include "vlx/XChDesign.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

struct TemplateSwitches {
  bool branchFormat = false;
  bool boxLayout = false;
  bool boxDesign = false;
  bool pictureStyle = false;
};

class CChartTemplateProcessor {
public:
  CChartTemplateProcessor(IXFieldAssigner* fieldMap, XProject* templateProject, XProject* target,
                          TemplateSwitches switches);

  void ApplyToPosition(XChPosition* box);
  void ApplyToSubChart(XChSubChart* subChart, bool copySubTitles);
  void ApplyToChart(XChart* chart, bool copySubTitles);

  // 0 an assistant, -1 a root box or group node, else 1 and one more for each box above that is
  // neither.
  static LONG GetDesignLevel(XChPosition* box);

private:
  // A level's template design and its content layouts copied into the target, made once and
  // shared by every box of the level.
  struct LevelDesignEntry {
    XPtr<XChBoxDesign> design;
    XPtr<XProperty> layouts;  // kind 51
  };

  LevelDesignEntry& Level(LONG level);
  XPtr<XProperty> CopyLayouts(XChBoxDesign* design) const;
  void ApplyToLevelDesign(XChBoxDesign* design);
  // The kinds of design item this application sets, in the order they are applied.
  std::vector<EXProperty> AppliedKinds() const;
  // The item's property; a text format loses its italic, underline and colour when only one of
  // the template's field and the target's is a hyperlink.
  XPtr<XProperty> MakeProperty(XChDesignItem* item, EXProperty kind, LONG templateField, LONG targetField) const;
  // The level's copied layouts; a box takes the second only when it shows it.
  XPtr<XProperty> LayoutsFor(const LevelDesignEntry& level, XChPosition* box) const;
  void SetOnPosition(XChPosition* box, vlx::XObj* target, XProperty* property, EXProperty kind);
  void SetBranchLayoutOnChildren(XChPosition* box, XProperty* layout);
  void CopySubTitles(XChSubChart* subChart);
  void Set(XProperty* property, vlx::XObj* target);

  TemplateSwitches m_switches;
  IXFieldAssigner* m_fieldMap;
  std::map<LONG, LevelDesignEntry> m_levels;
  XPtr<XProject> m_template;
  XPtr<XChSubChart> m_templateSubChart;
  XPtr<XChart> m_templateChart;
  XPtr<XProject> m_target;
};
