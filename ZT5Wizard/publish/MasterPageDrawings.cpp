#include "publish/MasterPageDrawings.h"

#include "VLZtxx/PropertyCopy.h"
#include "publish/TemplateProps.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"

namespace templates {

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
    to->CreateDrawing(&copy, drawing->GetContentKind());
    if (!copy) return;
    XCopyDrawing(copy.get(), drawing, selector, nullptr, false);
    made.push_back(copy);
  });
  return made;
}

}  // namespace templates
