#pragma once
// What the Sub-charts panel asks of the host to change sub-charts; each change is one undo step of
// the active chart view's document. The host answers none until it implements the operations.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class XChSubChart;
class XProject;

class ISubchartsEdit {
public:
  virtual ~ISubchartsEdit() = default;
  // True when the host took the name ("Rename sub-chart").
  virtual bool renameSubchart(XChSubChart* subChart, const WCHAR* name) = 0;
  virtual bool canEditSubcharts() = 0;
  // A new project with one position per sub-chart of the active chart, over `levels` levels.
  virtual void createOrgUnitChart(const WCHAR* name, int levels, bool headcounts) = 0;
  virtual bool splitSubchart(XChSubChart* subChart) = 0;
  virtual bool reconnectSubcharts(XProject* project, const std::vector<XChSubChart*>& subCharts) = 0;
  virtual void insertNewChart() = 0;
  virtual void createSubcharts(bool alternative) = 0;
};
