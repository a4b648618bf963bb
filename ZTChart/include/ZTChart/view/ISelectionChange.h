#pragma once
// What a chart view tells the panels about its selection: the objects around it and the
// selection itself. Getters hand out their objects without a reference.
#include "ZTChart/ZTChartApi.h"

class XProject;
class XChScenario;
class XChHierarchy;
class XChart;
class XChSubChart;
class CZTSelection;
class IConstantEdit;
class IXPropAgent;

class ZTCHART_API ISelectionChange {
public:
  virtual XProject* getXProject() = 0;
  virtual XChScenario* getXScenario() = 0;
  virtual XChHierarchy* getXHierarchy() = 0;
  virtual XChart* getXChart() = 0;
  virtual XChSubChart* getXSubchart() = 0;
  virtual CZTSelection* getZtSelection() = 0;
  // The property agent that edits the selection; the chart library's view has none.
  virtual IXPropAgent* getPropAgent() { return nullptr; }
  virtual IConstantEdit* getCnstHelper() = 0;

protected:
  ~ISelectionChange() = default;
};
