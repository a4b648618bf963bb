#pragma once
// Rebuilds a chart's level designs from the boxes of a sub-chart: one representative box per
// level gives its formats, its fields' formats and its layouts to that level's design; designs
// of levels no box reaches any more are deleted. Every write is a command of the chart's project.
#include <vector>

#include "VLZtxx/CPosCountContext.h"
#include "vlx/XAction.h"
#include "vlx/XChDesign.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XData.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace vlx {

class CSetDesignSelector final : public IXPropSelector, public CObj, private IXPropAnalyzer {
public:
  // Without a chart the sub-chart's own chart receives the designs.
  CSetDesignSelector(XChSubChart* subChart, XChart* chart, bool abortCheck);

  // Throws CAborted when the abort check is on and the host asks to stop.
  void Apply(IXFieldAssigner* assigner);

  bool preAnalyze(XProperty* property) override;
  bool hasPropId(EXProperty) override { return true; }

  struct CAborted {};

private:
  using Table = std::vector<XChPosition*>;  // index = design level + 1

  void prepareAnalyzer() override {}
  bool analyze(XProperty*) override { return true; }

  static void CollectBox(XChPosition* box, void* self);
  void collect(XChPosition* box);
  void applyLevel(LONG level, size_t index);
  void copyBoxInto(XChDesignList* list, XObj* object, bool connector);
  void copyFields(XChBoxDesign* design, XChPosition* box);
  void copyLayout(XChDesignList* list, XChPosition* from, LONG member);
  void deleteUnusedLevels();
  void checkAbort();
  void write(XProperty* property, XChDesignItem* item);

  XPtr<XChSubChart> m_subChart;
  XPtr<XChart> m_chart;
  XProject* m_project = nullptr;
  bool m_sameProject = false;
  bool m_abortCheck;
  Table m_connectors, m_boxes, m_layouts, m_layouts2;
  vlxutils::CPositionLevels m_levels;  // while the boxes are collected
  IXFieldAssigner* m_assigner = nullptr;
  XPtr<XChDesignList> m_list;  // where preAnalyze writes
  bool m_connectorMode = false;
};

}  // namespace vlx

namespace vlxutils {
// Rebuilds the chart's level designs (the sub-chart's own chart when none is given) from the
// sub-chart's boxes. False when an abort (asked only with the abort check on) or a failure stopped
// it; what was written by then stays.
bool SetBoxDesigns(XChSubChart* subChart, XChart* chart, IXFieldAssigner* assigner, bool abortCheck);
}  // namespace vlxutils
