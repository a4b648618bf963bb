#pragma once
// Gives boxes, sub-charts and charts the design style of a template: each level takes the box
// style of the template chart's level design, sub-charts its sub-chart look, and the master page
// its drawings. It lives for one application.
#include <map>
#include <memory>

#include "publish/CBoxTemplateProcessor.h"
#include "vlx/XAction.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class XChDrawing;

class CDesignTemplateProcessor {
public:
  CDesignTemplateProcessor(XProject* templateProject, XProject* target);

  void ApplyToPosition(XChPosition* box);
  void ApplyToSubChart(XChSubChart* subChart);
  // Mode 2 replaces the sub-chart's master page look and drawings by the template's; mode 0 adds
  // the template's drawings beside the sub-chart's own and gives it a fill only when it has none.
  void FinishSubChart(XChSubChart* subChart, LONG mode);
  void ApplyToChart(XChart* chart);

  // Copies every property a drawing has except its placement's anchor.
  class CDrawingPropSelector : public IXPropSelector, public vlx::CAutoObj {
  public:
    bool preAnalyze(XProperty* property) override;
    bool hasPropId(EXProperty) override { return true; }
  };

private:
  CBoxTemplateProcessor& LevelProcessor(LONG level);
  void ApplyToBoxDesign(XChBoxDesign* design);
  void CopySubChartLook(XChSubChart* subChart);
  void CopyDrawings(XChSubChart* subChart);

  std::map<LONG, std::unique_ptr<CBoxTemplateProcessor>> m_levels;
  XPtr<XChSubChart> m_templateSubChart;
  XPtr<XChart> m_templateChart;
  XPtr<XProject> m_target;
};
