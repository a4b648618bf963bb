#pragma once
// The drawings of a sub-chart's master page, replaced or added to from a template's.
#include <vector>

#include "vlx/XAction.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

namespace templates {

// The master page's drawings: the chart's free drawings, which drawings made in the
// master-page mode join. The sub-chart's own list in that mode holds every drawing bound in the
// chart instead, boxes' and other sub-charts' included.
XPtr<XIterator> MasterPageDrawings(XChSubChart* subChart);
void DeleteMasterPageDrawings(XProject* project, XChSubChart* subChart);
// Copies of the template sub-chart's master-page drawings made on the sub-chart in the target's
// current mode, in their order.
std::vector<XPtr<XChDrawing>> CopyMasterPageDrawings(XChSubChart* from, XChSubChart* to, IXPropSelector* selector);

}  // namespace templates
