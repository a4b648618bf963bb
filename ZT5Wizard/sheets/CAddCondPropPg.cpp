#include "ZT5Wizard/CAddCondPropPg.h"

#include "VLZtxx/records/CDrawingLegendItemStyle.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "sheets/CCondProps.h"
#include "sheets/CXNewPropSheet.h"
#include "vlx/XChDrawing.h"

CAddCondPropPg::CAddCondPropPg(XChDrawingLegendItem* item, std::vector<CXBasePropPage*>* pages) {
  if (!item || !pages) return;
  if (CCondProps* page = CreateCondProp(item)) pages->push_back(page);
}

CAddCondPropPg::CAddCondPropPg(XChDrawingLegendItem* item, CPropertySheet* sheet) {
  if (!item || !sheet) return;
  CCondProps* page = CreateCondProp(item);
  if (!page) return;
  auto* own = dynamic_cast<CXNewPropSheet*>(sheet);
  CDrawingLegendItemStyle style(CDrawingLegendItemStyle::kAllMembers);
  const bool linked = item->GetLegendItemStyle(style) && style.entrySource;
  if (own) {
    own->addOwnPage(page, linked);
  } else {
    sheet->AddPage(page);
    if (linked) sheet->SetActivePage(sheet->GetPageCount() - 1);
  }
  if (linked) CXNewPropSheet::lastActiveKind() = EXProperty(-1);
}

CCondProps* CAddCondPropPg::CreateCondProp(XChDrawingLegendItem* item) {
  XProject* project = item ? XGetProject(item) : nullptr;
  // The entry's own chart: a legend lists the conditional formats of the chart that shows it.
  XChart* chart = item ? item->GetChart() : nullptr;
  return project && chart ? new CCondProps(project, chart, item) : nullptr;
}
