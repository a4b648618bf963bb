#include "publish/MasterPageDrawings.h"

#include "VLZtxx/PropertyCopy.h"
#include "publish/TemplateProps.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace templates {

namespace {

// The embedded content a new drawing needs to take the copy: 1 a legend, 2 a table.
LONG GetDrawingKind(XChDrawing* drawing) {
  if (drawing->GetLegend()) return 1;
  return drawing->GetTable() ? 2 : 0;
}

}  // namespace

XPtr<XIterator> MasterPageDrawings(XChSubChart* subChart) {
  XPtr<XChart> chart;
  XPtr<XIterator> drawings;
  if (subChart->GetChart(&chart) >= 0 && chart) chart->EnumDrawings(&drawings);
  return drawings;
}

void DeleteMasterPageDrawings(XProject* project, XChSubChart* subChart) {
  XPtr<XIterator> drawings = MasterPageDrawings(subChart);
  if (drawings && drawings->GetSize() > 0) project->ExecuteCommand(XCommand(drawings.get()));
}

std::vector<XPtr<XChDrawing>> CopyMasterPageDrawings(XChSubChart* from, XChSubChart* to, IXPropSelector* selector) {
  std::vector<XPtr<XChDrawing>> made;
  XPtr<XIterator> drawings = MasterPageDrawings(from);
  ForEach<XChDrawing>(drawings.get(), [&](XChDrawing* drawing) {
    XPtr<XChDrawing> copy;
    to->CreateDrawing(&copy, GetDrawingKind(drawing));
    if (!copy) return;
    XCopyDrawing(copy.get(), drawing, selector, nullptr, false);
    made.push_back(copy);
  });
  return made;
}

}  // namespace templates
