#include "charts/copies/CSubChartCopy.h"

#include "VLZtxx/ClassIds.h"
#include "charts/copies/CBranchCopy.h"
#include "charts/copies/CopyHelpers.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/fields/CCopyTranslator.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace vlx {

void CSubChartCopy::VisitChild(XObj* child) {
  auto* box = dynamic_cast<XChPosition*>(DataObject(child));
  auto* subChart = dynamic_cast<XChSubChart*>(Target());
  if (!box || !subChart) return CopyChild(child);
  CBranchCopy branch(static_cast<XChPosition*>(subChart->GetTopPosition()));
  PassOn(branch);
  branch.CopyBranch(box, false, true);
  Absorb(branch);
}

void CSubChartCopy::CopySubChart(XChSubChart* source) {
  if (!source) return;
  Prepare(source);
  // Drawings bound to the source are bound to the copy.
  if (Translator()) Translator()->Made(DataObject(source), Target());
  CDataUnknown* const chart = DataObject(FindOwnerChart(Target()));
  XPtr<XIterator> drawings;
  source->EnumBoundDrawings(&drawings);
  for (XPtr<XObj> item; chart && drawings && drawings->GetNext(&item) && item;)
    if (CDataUnknown* drawing = DataObject(item.get()))
      if (const XPtr<CDataUnknown> made = MakeCopyOf(chart, drawing)) CopyInto(made.get(), drawing);
}

}  // namespace vlx
