#pragma once
// Gives boxes, sub-charts and charts the box-level formats of one template box design: frame,
// fill, shadow, position layout and the other kinds a box carries, but not its branch style.
#include <map>

#include "vlx/XChDesign.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

class CBoxTemplateProcessor {
public:
  // The template's box design 0; its position layout reaches boxes in part.
  CBoxTemplateProcessor(XProject* templateProject, XProject* target);
  // A given design (a level design of a template chart); its position layout reaches box
  // designs only.
  CBoxTemplateProcessor(XChBoxDesign* design, XProject* target);

  void ApplyToPosition(XChPosition* box);
  void ApplyToBoxDesign(XChBoxDesign* design);
  void ApplyToSubChart(XChSubChart* subChart);
  void ApplyToChart(XChart* chart);

private:
  void Collect(XChBoxDesign* design);

  std::map<LONG, XPtr<XProperty>> m_boxFormats;  // by kind
  XPtr<XProject> m_target;
  bool m_fromTemplateBox;
};
