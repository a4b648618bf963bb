#pragma once
// The fill of a new project, inside a bulk update: with the defaults of a new chart (from a branch
// template, its sample organisation), as a copy of a design template, or from a box template.
#include "platform/Types.h"
#include "vlx/XPtr.h"

class XChFieldDef;
class XChSubChart;
class XChart;
class XProject;
class XProperty;

namespace vlx {

class CProject;
class XObj;

class CNewProjectFiller {
public:
  explicit CNewProjectFiller(CProject& project) : m_project(project) {}

  LONG Fill(XProject* templateProject);

private:
  XPtr<XChFieldDef> makeDefaultFieldDef(UINT nameId, DWORD schema, LONG role);
  void setChartTitle(XChSubChart* subChart);
  XPtr<XChSubChart> makeNewChart(XProject* branchTemplate = nullptr);
  // The defaults of a new chart; from a branch template the chart is its sample organisation.
  void fillDefaults(XProject* branchTemplate = nullptr);
  void fillFromBoxTemplate(XProject* templateProject);
  static XPtr<XProperty> designFormat(XObj* item);
  void applyDesignFormat(XChart* chart, LONG key, XProperty* format);
  void recordCurrentUser();
  void promoteTitleFields();

  CProject& m_project;
};

}  // namespace vlx
