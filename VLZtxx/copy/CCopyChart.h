#pragma once
// Copies one chart with what it needs into a new project: the built-in directories, the chart's
// scenario, chart cache and hierarchy (without their other content), and the project-wide lists
// handed in.
#include "copy/CCopyStorage.h"

namespace vlx {

class CCopyChart : public CCopyStorage {
public:
  explicit CCopyChart(XProject* source);
  ~CCopyChart() override;

  // A chart brings its context; other objects are taken only when they are project-wide lists
  // (constants, groups, profiles, reports, directories, criteria) or parameters.
  void AddObject(XObj* object) override;
  bool BeginObject(LONG classId, LONG id, bool write) override;
  void PutValue(LONG id, const void* data, LONG extra) override;
  void EndObject(LONG classId, LONG id, bool write) override;

  // Classes the project keeps in lists of its own: always taken in the marking pass.
  static bool IsProjectListClass(LONG classId);
  // Classes a chart copy takes besides charts.
  static bool IsSharedListClass(LONG classId);

private:
  void addChart(CDataUnknown* chart);

  LONG m_openContainers = 0;  // scenarios and hierarchies
};

}  // namespace vlx
