#pragma once
// Gives boxes, sub-charts and charts the box style of one template box design: frame, fill,
// shadow, position layout and the other kinds a box carries, but not its branch style; and the
// text formats of the fields its content layout shows, by where they stand in the layout.
#include <functional>
#include <map>

#include "publish/CBoxLayoutPairing.h"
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
  void CollectItem(XChDesignItem* item, LONG id, XProject* project);
  // What a target field's formats of a kind are set on: a box's shown field, a design's item.
  using FieldTarget = std::function<XPtr<vlx::XObj>(LONG field, LONG kind)>;
  // The formats of the template fields by the target fields standing for them.
  void ApplyFieldFormats(const std::map<LONG, LONG>& pairs, const FieldTarget& targetOf);
  void ApplyLayoutFormats(vlx::XObj* holder, const FieldTarget& targetOf);

  std::map<LONG, XPtr<XProperty>> m_boxFormats;  // by kind
  std::map<LONG, std::map<LONG, XPtr<XProperty>>> m_fieldFormats;  // by template field, then kind
  CBoxLayoutPairing m_layout;
  XPtr<XProject> m_target;
  bool m_fromTemplateBox;
};
