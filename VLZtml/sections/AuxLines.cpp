#include "sections/AuxLines.h"

#include <array>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "sections/CReadContext.h"
#include "sections/MarkupWriteContext.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

using CAuxLineProp = XPropAuto<CPropT<CAuxLineStyle, XP_AUX_LINE>>;

XPtr<XChart> chartOf(XChSubChart* subChart) {
  XPtr<XChart> chart;
  if (subChart) subChart->GetChart(&chart);
  return chart;
}

// The edge an end is written with: the edge below a box's bottom counts as the bottom.
LONG writtenEdge(EBoxEdge edge) { return edge == EDGE_BOTTOM_DOWN ? EDGE_BOTTOM : edge; }

}  // namespace

namespace ZT4_WRITE {

namespace {

// The record number of the position element at an end; false for an end the document does not hold.
bool endRecord(MarkupWriteContext& context, vlx::XObj* end, LONG& record) {
  auto* box = dynamic_cast<XChAuxBox*>(end);
  if (!box) return false;
  auto found = context.PositionRecords().find(box->GetId());
  if (found == context.PositionRecords().end()) return false;
  record = found->second;
  return true;
}

void writeLine(MarkupWriteContext& context, xmlNodePtr section, XChAuxLine* line, LONG& counter) {
  CLineStyle style;
  CShadowStyle shadow;
  CAuxLineStyle aux(0xF81);
  LONG one = 0, two = 0;
  if (!line->GetLineStyle(style) || !line->GetShadowStyle(shadow) || !line->GetAuxLineStyle(aux) ||
      !endRecord(context, aux.positionOne.get(), one) || !endRecord(context, aux.positionTwo.get(), two))
    return;
  const std::string lineId = context.LineRecord(style, shadow).GetId();
  xmlNodePtr element = context.AddChild(section, "auxLine", ZT4::kIndent);
  context.SetNumberedId(element, "id", "Auxline_", counter);
  context.SetIntAttribute(element, "edgeOne", writtenEdge(aux.edgeOne));
  context.SetIntAttribute(element, "edgeTwo", writtenEdge(aux.edgeTwo));
  context.SetAttribute(element, "positionOne", "Record_" + std::to_string(one));
  context.SetAttribute(element, "positionTwo", "Record_" + std::to_string(two));
  xmlNodePtr displacement = context.CreateElement("auxDisplacement");
  const double* values = aux.displacement.GetArray();
  const DWORD count = aux.displacement.GetLength();
  for (DWORD i = 0; i < 3; ++i)
    context.SetRealAttribute(displacement, ("d" + std::to_string(i + 1)).c_str(), values && i < count ? values[i] : 0);
  xmlAddChild(element, displacement);
  if (!lineId.empty()) context.SetAttribute(element, "lineInfoRef", lineId);
}

}  // namespace

bool WriteAuxLines(MarkupWriteContext& context) {
  XPtr<XChSubChart> subChart;
  if (!context.Project()->GetFirstSubChart(&subChart) || !subChart) return false;
  XPtr<XChart> chart = chartOf(subChart.get());
  if (!chart) return false;
  xmlNodePtr section = context.AddChild(context.Section().hierarchy, "auxLines", "");
  context.AppendBreak(context.Section().hierarchy, "");
  XPtr<XIterator> lines;
  chart->EnumAuxLines(&lines);
  LONG counter = 1;
  for (XPtr<vlx::XObj> item; lines && lines->GetNext(&item) && item;)
    if (auto* line = dynamic_cast<XChAuxLine*>(item.get())) writeLine(context, section, line, counter);
  context.AppendBreak(section, "");
  return true;
}

}  // namespace ZT4_WRITE

namespace ZT4 {

namespace {

// The end's auxiliary box; false when the line is not to be made.
bool endOf(CReadContext& context, xmlNodePtr node, const char* path, XPtr<vlx::XObj>& end) {
  CPos* record = context.Ref(context.positions, node, path, false);
  if (!record || !record->Built()) return false;
  XPtr<XChRecord> box;
  if (!record->Built()->GetRecord(&box) || !box) return true;
  if (!dynamic_cast<XChAuxBox*>(box.get())) return false;
  end = box.get();
  return true;
}

void readLine(CReadContext& context, XChart* chart, xmlNodePtr node) {
  CAuxLineProp style(0xF81);
  std::array<double, 3> displacement{0, 0, 0};
  context.ReadRealAttribute(node, "ztml:auxDisplacement/@d1", displacement[0]);
  context.ReadRealAttribute(node, "ztml:auxDisplacement/@d2", displacement[1]);
  context.ReadRealAttribute(node, "ztml:auxDisplacement/@d3", displacement[2]);
  style.displacement.SetArray(3, displacement.data());
  LONG edge = 0;
  if (context.ReadIntAttribute(node, "@edgeOne", edge)) style.edgeOne = static_cast<EBoxEdge>(edge);
  edge = 0;
  if (context.ReadIntAttribute(node, "@edgeTwo", edge)) style.edgeTwo = static_cast<EBoxEdge>(edge);
  if (!endOf(context, node, "@positionOne", style.positionOne) || !endOf(context, node, "@positionTwo", style.positionTwo))
    return;
  XPtr<XChAuxLine> line;
  if (!chart->CreateAuxLine(&line) || !line) return;
  context.Apply(&style, line.get());
  if (CLin* lineStyle = context.Ref(context.lines, node, "@lineInfoRef", false)) context.Apply(lineStyle, line.get());
}

}  // namespace

void ReadAuxLines(CReadContext& context) {
  XPtr<XChart> chart = chartOf(context.SubChart());
  if (!chart) return;
  for (xmlNodePtr node : context.Select(nullptr, "/ztml:chart/ztml:hierarchy/ztml:auxLines/ztml:auxLine"))
    readLine(context, chart.get(), node);
}

}  // namespace ZT4
